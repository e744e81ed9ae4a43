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

std::shared_ptr<detail::TweenNode> TweenSystem::make() {
    auto n = std::make_shared<detail::TweenNode>();
    n->createdFrame = engine_->time().frameCount;
    tweens_.push_back(n);
    return n;
}

Tween TweenSystem::add(Object& target, float seconds, std::function<void()> capture, std::function<void(float)> apply,
                       std::shared_ptr<void> state) {
    auto n = make();
    n->target.reset(&target);
    n->key = &target;
    n->duration = std::max(0.0f, seconds);
    n->capture = std::move(capture);
    n->apply = std::move(apply);
    n->state = std::move(state);
    return Tween(n);
}

Sequence TweenSystem::addSequence() {
    auto n = make();
    n->isSequence = true;
    return Sequence(n);
}

int TweenSystem::kill(const Object& target) {
    int count = 0;
    for (auto& n : tweens_)
        if (n->key == &target && running(*n)) {
            n->killed = true;
            ++count;
        }
    if (!stepping_) sweep();
    return count;
}

int TweenSystem::complete(const Object& target, bool runCallbacks) {
    // Callbacks may start or stop tweens, so the list is walked by index over what existed before.
    int count = 0;
    size_t end = tweens_.size();
    for (size_t i = 0; i < end; ++i) {
        std::shared_ptr<detail::TweenNode> n = tweens_[i];
        if (n->key != &target || !running(*n)) continue;
        n->goTo(std::numeric_limits<double>::infinity(), runCallbacks);
        n->killed = true;
        ++count;
    }
    if (!stepping_) sweep();
    return count;
}

bool TweenSystem::isTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& n) { return n->key == &target && running(*n); });
}

void TweenSystem::afterUpdate() {
    const TimeState& time = engine_->time();
    stepping_ = true;
    // Nodes stay owned by the list until the sweep, which never runs while stepping: plain pointers do.
    // A tween that has stopped is dropped by the sweep after the step that finds it stopped; until
    // then every look-up skips it.
    bool stopped = false;
    size_t end = tweens_.size();  // tweens made by callbacks start next frame
    for (size_t i = 0; i < end; ++i) {
        detail::TweenNode* n = tweens_[i].get();
        if (!running(*n)) {
            stopped = true;
            continue;
        }
        if (n->createdFrame >= time.frameCount) continue;
        n->advanceBy(n->unscaled ? time.unscaledDeltaTime : time.deltaTime);
        stopped = stopped || n->finished || n->killed;
    }
    stepping_ = false;
    if (stopped) sweep();
}

void TweenSystem::objectDestroyed(GameObject& object) {
    for (auto& n : tweens_) {
        if (n->key == &object) n->killed = true;
        for (auto& c : object.components())
            if (n->key == c.get()) n->killed = true;
    }
    if (!stepping_) sweep();
}

void TweenSystem::componentDestroyed(Component& component) {
    for (auto& n : tweens_)
        if (n->key == &component) n->killed = true;
    if (!stepping_) sweep();
}

void TweenSystem::sweep() {
    std::erase_if(tweens_, [](auto& n) { return !running(*n); });
}

}  // namespace engine
