#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

TweenSystem* TweenSystem::current() {
    Engine* eng = Engine::currentOrNull();
    TweenSystem* s = eng ? eng->system<TweenSystem>() : nullptr;
    if (!s) log::error("no tween system is running; the tween is ignored");
    return s;
}

void TweenSystem::enlist(std::shared_ptr<detail::TweenNode> n) {
    n->createdFrame = engine_->time().frameCount;
    if (n->key) byKey_[n->key].push_back(n.get());
    tweens_.push_back(std::move(n));
}

Tween TweenSystem::adopt(std::shared_ptr<detail::TweenNode> n, Object& target, float seconds) {
    n->target.reset(&target);
    n->key = &target;
    n->duration = std::max(0.0f, seconds);
    enlist(n);
    return Tween(std::move(n));
}

Sequence TweenSystem::addSequence() {
    auto n = std::make_shared<detail::TweenNode>();
    n->isSequence = true;
    enlist(n);
    return Sequence(std::move(n));
}

void TweenSystem::setTarget(detail::TweenNode& sequence, Object& object) {
    if (auto it = byKey_.find(sequence.key); it != byKey_.end()) {
        std::erase(it->second, &sequence);
        if (it->second.empty()) byKey_.erase(it);
    }
    sequence.target.reset(&object);
    sequence.key = &object;
    // Only a sequence still in the list is indexed; one that stopped or joined another is out of it.
    if (running(sequence)) byKey_[&object].push_back(&sequence);
}

int TweenSystem::killAll(const Object* key) {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return 0;
    int count = 0;
    for (detail::TweenNode* n : it->second)
        if (running(*n)) {
            n->killed = true;
            ++count;
        }
    return count;
}

int TweenSystem::kill(const Object& target) { return killAll(&target); }

int TweenSystem::complete(const Object& target, bool runCallbacks) {
    auto it = byKey_.find(&target);
    if (it == byKey_.end()) return 0;
    // Callbacks may start more of the target's tweens (those are left alone) or stop some; stopped nodes
    // stay owned by the list until the next frame's sweep, so plain pointers do.
    std::vector<detail::TweenNode*> nodes = it->second;
    int count = 0;
    for (detail::TweenNode* n : nodes) {
        if (!running(*n)) continue;
        n->goTo(std::numeric_limits<double>::infinity(), runCallbacks);
        n->killed = true;
        ++count;
    }
    return count;
}

bool TweenSystem::isTweening(const Object& target) const {
    auto it = byKey_.find(&target);
    return it != byKey_.end() && std::any_of(it->second.begin(), it->second.end(), [](auto* n) { return running(*n); });
}

void TweenSystem::afterUpdate() {
    const TimeState& time = engine_->time();
    // Nodes stay owned by the list until the sweep, which never runs while stepping: plain pointers do.
    // A tween that has stopped is dropped by the sweep after the step that finds it stopped; until
    // then every look-up skips it.
    const long long frame = time.frameCount;
    const double scaled = time.deltaTime, unscaled = time.unscaledDeltaTime;
    bool stopped = false;
    size_t end = tweens_.size();  // tweens made by callbacks start next frame
    for (size_t i = 0; i < end; ++i) {
        detail::TweenNode* n = tweens_[i].get();
        if (!running(*n)) {
            stopped = true;
            continue;
        }
        if (n->createdFrame >= frame) continue;
        n->advanceBy(n->unscaled ? unscaled : scaled);
        stopped |= n->finished | n->killed;
    }
    if (stopped) sweep();
}

// Destruction, kill and complete only set flags: the frame's step drops what stopped, in one sweep.
void TweenSystem::objectDestroyed(GameObject& object) {
    killAll(&object);
    for (auto& c : object.components()) killAll(c.get());
}

void TweenSystem::componentDestroyed(Component& component) { killAll(&component); }

void TweenSystem::sweep() {
    std::vector<const Object*> keys;
    for (auto& n : tweens_)
        if (n->key && !running(*n)) keys.push_back(n->key);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const Object* key : keys) {
        auto it = byKey_.find(key);
        if (it == byKey_.end()) continue;
        std::erase_if(it->second, [](auto* n) { return !running(*n); });
        if (it->second.empty()) byKey_.erase(it);
    }
    std::erase_if(tweens_, [](auto& n) { return !running(*n); });
}

}  // namespace engine
