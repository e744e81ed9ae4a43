// Runs every tween of one engine: after the components' update, delayed calls and routines of each
// frame it moves them on by the frame's game time (or real time, for unscaled tweens). It finds tweens by
// their target object for kill, complete and is-tweening, and drops a target's tweens, silently, when the
// object is destroyed. Installed by installTweenAudioSystems; owned by the engine. Game code uses the
// functions of engine/tween/Tweens.h rather than this class.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/scene/System.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;

class TweenSystem final : public System {
public:
    explicit TweenSystem(Engine& engine) : engine_(&engine) {}

    // The running engine's tween system, or null (with an error line) when it has none.
    static TweenSystem* current();

    // A tween of the target lasting the seconds: capture reads the start value when it starts, apply
    // writes the value at an eased progress (0 at the start, 1 at the end; beyond them for back eases).
    // The tween keeps `state` (what the two share) for as long as it lives.
    Tween add(Object& target, float seconds, std::function<void()> capture, std::function<void(float)> apply,
              std::shared_ptr<void> state = nullptr);
    Sequence addSequence();

    // Each returns how many of the target's tweens it reached.
    int kill(const Object& target);
    int complete(const Object& target, bool runCallbacks);
    bool isTweening(const Object& target) const;

    // Random numbers for shakes; seeded, so a run repeats.
    std::mt19937& random() { return random_; }

    void afterUpdate() override;
    void objectDestroyed(GameObject& object) override;
    void componentDestroyed(Component& component) override;

private:
    // A target's destruction reaches objectDestroyed or componentDestroyed before its handles empty, and
    // they kill its tweens: the flags say it all, without a look at the target's handle every frame.
    static bool running(const detail::TweenNode& n) { return !n.finished && !n.killed && !n.nested; }
    std::shared_ptr<detail::TweenNode> make();
    void sweep();

    Engine* engine_;
    std::vector<std::shared_ptr<detail::TweenNode>> tweens_;
    std::mt19937 random_{20240611u};
    bool stepping_ = false;
};

}  // namespace engine
