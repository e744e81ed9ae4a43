// A handle to one running tween: a value of a target object taken from where it stands to an end value
// over some seconds. Made by the functions of engine/tween/Tweens.h, which start it at once; the settings
// below are meant to be chained onto the call that made it. The tween system owns the tween.
//
//   engine::tween::localMoveY(*m_root, 0, 0.5f).ease(engine::Ease::outBack).unscaled();
#pragma once

#include "engine/tween/TweenControls.h"

namespace engine {

class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenNode> node) : TweenControls(std::move(node)) {}

    Tween& ease(Ease e) {
        if (auto n = node_.lock()) n->ease = e;
        return *this;
    }
    // count -1 loops for ever (such a tween never completes on its own); yoyo runs every other loop back.
    Tween& loops(int count, LoopType type = LoopType::restart) {
        if (auto n = node_.lock()) {
            n->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            n->loopType = type;
        }
        return *this;
    }

  private:
    friend class Sequence;
};

}  // namespace engine
