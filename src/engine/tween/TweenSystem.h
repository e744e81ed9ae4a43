// Runs every tween of one engine: after the components' update, delayed calls and routines of each
// frame it moves them on by the frame's game time (or real time, for unscaled tweens). It finds tweens by
// their target object for kill, complete and is-tweening, and drops a target's tweens, silently, when the
// object is destroyed. Installed by installTweenAudioSystems; owned by the engine. Game code uses the
// functions of engine/tween/Tweens.h rather than this class.
#pragma once

#include <memory>
#include <random>
#include <unordered_map>
#include <utility>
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

    // A tween of the target lasting the seconds, driven by `track`: track.capture() reads the start value
    // when the tween starts, track.apply(p) writes the value at an eased progress p (0 at the start, 1 at
    // the end; beyond them for back eases). The track lives in the tween's own node, as long as the tween.
    template <typename Track>
    Tween add(Object& target, float seconds, Track track) {
        struct Node final : detail::TweenNode {
            explicit Node(Track&& t) : track(std::move(t)) {}
            Track track;
        };
        auto n = std::make_shared<Node>(std::move(track));
        n->capture = [](detail::TweenNode& self) { static_cast<Node&>(self).track.capture(); };
        n->apply = [](detail::TweenNode& self, float p) { static_cast<Node&>(self).track.apply(p); };
        return adopt(std::move(n), target, seconds);
    }
    Sequence addSequence();
    // Makes the object the one a sequence belongs to (Sequence::target).
    void setTarget(detail::TweenNode& sequence, Object& object);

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
    static bool running(const detail::TweenNode& n) { return !(n.finished | n.killed | n.nested); }
    Tween adopt(std::shared_ptr<detail::TweenNode> node, Object& target, float seconds);
    void enlist(std::shared_ptr<detail::TweenNode> node);
    // Kills the key's running tweens; how many.
    int killAll(const Object* key);
    // Drops the tweens that have stopped, from the list and from the index.
    void sweep();

    Engine* engine_;
    // Every tween in the order it was made; stopped ones stay until a frame's step sweeps them.
    std::vector<std::shared_ptr<detail::TweenNode>> tweens_;
    // The tweens of the list by their key, each key's in the order they were given it.
    std::unordered_map<const Object*, std::vector<detail::TweenNode*>> byKey_;
    std::mt19937 random_{20240611u};
};

}  // namespace engine
