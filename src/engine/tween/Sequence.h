// A handle to a timeline of tweens and callbacks that runs as one tween: each tween is placed at the end
// so far (append), beside the last placed one (join) or at a given time (insert). Settle a tween's own
// settings (ease, delay, loops) before adding it; once added it belongs to the sequence and runs on the
// sequence's time. Made by engine::tween::sequence(); owned by the tween system.
//
//   engine::tween::sequence()
//       .append(engine::tween::localMoveY(*toast, 400, 1))
//       .appendInterval(1.5f)
//       .appendCallback([ref] { if (auto* t = ref.get()) t->close(); })
//       .target(*toast).unscaled();
#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenControls<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenNode> node) : TweenControls(std::move(node)) {}

    Sequence& append(const Tween& tween);
    Sequence& join(const Tween& tween);
    Sequence& insert(float atSeconds, const Tween& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float atSeconds, std::function<void()> callback);
    // The object the sequence belongs to: kill and complete find it by this object, and it ends
    // silently when the object is destroyed.
    Sequence& target(Object& object);

  private:
    void place(float at, const Tween& tween);
};

}  // namespace engine
