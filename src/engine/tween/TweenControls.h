// What tweens and sequences share: delay, time base, completion callback and stopping. A handle never
// owns its tween; once the tween has finished or been killed every call on the handle does nothing.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include "engine/tween/TweenNode.h"

namespace engine {

template <typename Self>
class TweenControls {
  public:
    // Seconds to wait before starting; the start value is read when the wait is over.
    Self& delay(float seconds) {
        if (auto n = node_.lock()) n->delay = seconds > 0 ? seconds : 0;
        return self();
    }
    // Real time instead of game time: runs on while the time scale is 0 (paused game, slow motion).
    Self& unscaled(bool on = true) {
        if (auto n = node_.lock()) n->unscaled = on;
        return self();
    }
    // Runs once when the tween reaches its end, unless its target is gone by then.
    Self& onComplete(std::function<void()> callback) {
        if (auto n = node_.lock()) n->onComplete = std::move(callback);
        return self();
    }

    // Stops where it stands, without callbacks.
    void kill() {
        if (auto n = node_.lock()) n->killed = true;
    }
    // Jumps to the end value and stops; the completion callback runs when asked.
    void complete(bool runCallbacks = true) {
        if (auto n = node_.lock()) n->goTo(std::numeric_limits<double>::infinity(), runCallbacks);
    }
    // True until it finishes or is killed (also while it waits out its delay).
    bool isActive() const {
        auto n = node_.lock();
        return n && !n->finished && !n->killed;
    }

  protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<detail::TweenNode> node) : node_(node) {}
    std::weak_ptr<detail::TweenNode> node_;

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace engine
