// Walks its object along the navigation mesh of the map it stands on: set a destination and it follows
// the shortest way around the obstacles at up to `m_maxSpeed`, easing off within `m_slowingDistance` of
// the goal. The arrival callback is told true when the goal is reached, false when it cannot be (told on
// the next frame, never inside setDestination). Moves the transform; a body on the object follows it.
// An agent pushed off the ground (by a flight, a rush or a shove) is put back on the nearest point of
// the ground when it next sets a destination, and walks from there. Owned by its object; stops when
// disabled.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class NavAgent : public Component {
public:
    using ArrivalCallback = std::function<void(bool reached)>;

    float m_maxSpeed = 3.5f;         // world units per second
    float m_slowingDistance = 0.0f;  // world units before the goal where the speed starts to fall; 0: none

    // Heads for the goal, replacing any walk (whose callback is dropped). False when the goal cannot be
    // reached: then there is no path and the callback hears false on the next frame.
    bool setDestination(Vec2 goal, ArrivalCallback onArrival = {});
    // Stops where it is; the callback is dropped, not told.
    void stop();
    bool hasPath() const { return !corners_.empty(); }
    // Puts the object at the point at once and stops (the callback is dropped).
    void warp(Vec2 point);

    void update() override;
    void onDisable() override;

private:
    void arrive(bool reached);
    float remainingDistance() const;  // along the path, world units

    std::vector<Vec2> corners_;  // still ahead, the goal last
    size_t next_ = 0;
    ArrivalCallback callback_;
    bool failPending_ = false;  // tell the callback false at the next update
};

}  // namespace engine
