/*
 * Fills a sequence's list of timed items until the sequence starts. Tweens go in through place,
 * whichever call adds them, and callbacks through insertCallback. Two marks on the node steer the
 * placing: span, the end so far, and lastItemAt, the start of the last placed tween. Calls on an
 * empty or expired handle change nothing.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void Sequence::place(float at, const Tween& tween) {
    auto seq = node_.lock();
    auto child = tween.node_.lock();
    if (!seq || !child) return;
    if (seq->started || seq->finished) {
        log::warn("a tween cannot be added to a sequence that has already started");
        return;
    }
    if (child->started || child->nested || child->finished || child->killed) {
        log::warn("a tween that has started, ended or joined another sequence cannot be added to a sequence");
        return;
    }
    if (child->loops < 0) {
        log::warn("a tween that loops for ever plays its loop once inside a sequence");
        child->loops = 1;
    }
    // From here the system no longer steps the tween, and its next sweep lets go of it; the item's
    // shared pointer keeps it alive.
    child->nested = true;
    at = std::max(0.0f, at);
    seq->items.push_back({at, child, {}, false});
    seq->lastItemAt = at;
    // A tween with a delay of 0.5 and two loops of 1 second, placed at 3, moves the end to 5.5.
    seq->span = std::max(seq->span, at + child->fullDuration());
}

Sequence& Sequence::append(const Tween& tween) {
    if (auto seq = node_.lock()) place(seq->span, tween);
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    if (auto seq = node_.lock()) place(seq->lastItemAt, tween);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, const Tween& tween) {
    place(atSeconds, tween);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto seq = node_.lock(); seq && !seq->started) seq->span += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (auto seq = node_.lock()) insertCallback(seq->span, std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
    auto seq = node_.lock();
    if (!seq || seq->started) return *this;
    atSeconds = std::max(0.0f, atSeconds);
    // A null tween marks the item as a callback. lastItemAt stays as it was, so a later join still
    // goes beside the last tween.
    seq->items.push_back({atSeconds, nullptr, std::move(callback), false});
    seq->span = std::max(seq->span, atSeconds);
    return *this;
}

Sequence& Sequence::target(Object& object) {
    if (auto seq = node_.lock())
        if (TweenSystem* sys = TweenSystem::current()) sys->setTarget(*seq, object);
    return *this;
}

}  // namespace engine
