// Where the distance triggers that rest lie: a trigger far from the player (outside its radius by more
// than kRestMargin) rests, its per-frame test skipped, in a cell of a grid by the place it rests at; at
// the start of every frame the cells around the player are looked through, and every trigger there that
// the player may reach in the coming frame (within its radius and kWakeMargin) wakes and tests again
// from that frame on. So a map of many triggers costs, each frame, the triggers near the player.
//
// A trigger rests only while it is outside (m_isActive false), its radius is at most kMaxRestRadius,
// and nothing that moves it by itself is on its object or above it (a body, a path agent). Things that
// move a resting trigger otherwise (a script, a tween) are caught by a round of all resting triggers,
// a sixtieth of them a frame, which moves each to the cell it is in now or wakes it. A trigger of
// another map wakes the triggers of the last one. An engine system, added by the first trigger to rest.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/System.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class MapScript;
class RoleDiatnceEvent;

class DistanceTriggerGrid final : public engine::System {
public:
    static constexpr float kCell = 4;            // world units a side
    static constexpr float kWakeMargin = 3;      // beyond the radius: what the player may cover in a frame
    static constexpr float kRestMargin = 4;      // beyond the radius: far enough to rest
    static constexpr float kMaxRestRadius = 16;  // larger triggers test every frame

    // Rests the trigger at `at` when it may: it is outside by the margin at distance `distance`.
    static void restIfFar(RoleDiatnceEvent& trigger, MapScript& map, engine::Vec2 at, float distance, float radius);
    // Wakes the trigger if it rests (it leaves the grid).
    static void wake(RoleDiatnceEvent& trigger);

    void beginFrame() override;
    // A trigger that goes leaves the grid, even one whose subclass's onDisable skipped the base's.
    void objectDestroyed(engine::GameObject& object) override;
    void componentDestroyed(engine::Component& component) override;

    size_t restingCount() const { return resting_.size(); }

private:
    struct Resting {
        RoleDiatnceEvent* trigger;
        engine::Vec2 at;
        float reach;  // radius and wake margin
        int64_t cell;
    };

    static int64_t cellOf(engine::Vec2 at);
    void add(RoleDiatnceEvent& trigger, engine::Vec2 at, float radius);
    void remove(RoleDiatnceEvent& trigger);
    void wakeAll();
    // Looks at one resting trigger again: wakes it when the player may reach it, else files it where it is.
    void check(size_t slot, engine::Vec2 player);

    engine::Ref<MapScript> map_;  // whose player the resting triggers wait for
    std::vector<Resting> resting_;
    std::unordered_map<int64_t, std::vector<uint32_t>> cells_;  // the slots in resting_ of each cell
    float widest_ = 0;                                          // the largest reach of any resting trigger
    size_t round_ = 0;                                          // where the round of all of them stands
    std::vector<uint32_t> near_;                                // scratch: the slots near the player
};
