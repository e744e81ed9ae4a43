/*
 * Turns a list of corners into movement, a step per frame. setDestination fills corners_ from the
 * surface under the object, update walks along them by advancing next_, and arrive clears the walk
 * before telling the callback. A failed search only raises failPending_, which the next update
 * turns into the callback's false. Every way of ending a walk empties corners_, so an empty list
 * means the agent is idle.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {
constexpr float kSlowestFraction = 0.1f;  // of the maximum speed, so that slowing down still arrives
}

bool NavAgent::setDestination(Vec2 goal, ArrivalCallback onArrival) {
    corners_.clear();
    next_ = 0;
    callback_ = std::move(onArrival);
    failPending_ = false;
    Vec2 from = transform().position().xy();
    NavMeshSurface* surface = NavMeshSurface::under(from);
    if (Vec2 ground; surface && surface->offGround(from, ground)) {
        log::info("'{}' stood off the navigation surface; it is put back on its nearest point", gameObject().path());
        Transform& t = transform();
        t.setPosition({ground.x, ground.y, t.position().z});
        from = ground;
    }
    if (!surface || !surface->findPath(from, goal, corners_)) {
        if (!surface) log::warn("'{}' stands on no navigation surface", gameObject().path());
        corners_.clear();
        failPending_ = true;
        return false;
    }
    return true;
}

void NavAgent::stop() {
    corners_.clear();
    next_ = 0;
    callback_ = nullptr;
    failPending_ = false;
}

void NavAgent::warp(Vec2 point) {
    stop();
    Transform& t = transform();
    t.setPosition({point.x, point.y, t.position().z});
}

void NavAgent::onDisable() { stop(); }

float NavAgent::remainingDistance() const {
    if (corners_.empty()) return 0;
    Vec2 at = transform().position().xy();
    float d = 0;
    for (size_t i = next_; i < corners_.size(); ++i) {
        d += Vec2::distance(at, corners_[i]);
        at = corners_[i];
    }
    return d;
}

// The callback is moved out and the state cleared before the call; otherwise a destination set
// inside it would be wiped here.
void NavAgent::arrive(bool reached) {
    ArrivalCallback cb = std::move(callback_);
    callback_ = nullptr;
    corners_.clear();
    next_ = 0;
    failPending_ = false;
    if (cb) cb(reached);  // may set another destination
}

void NavAgent::update() {
    if (failPending_) {
        arrive(false);
        return;
    }
    if (corners_.empty()) return;
    float speed = std::max(0.0f, m_maxSpeed);
    if (m_slowingDistance > 0) {
        float left = remainingDistance();
        // With a slowing distance of 2 and 0.5 left the factor is 0.25; below 0.2 left it stays at
        // 0.1.
        if (left < m_slowingDistance) speed *= std::max(left / m_slowingDistance, kSlowestFraction);
    }
    float step = speed * Time::deltaTime();
    Transform& t = transform();
    Vec2 at = t.position().xy();
    // One frame may pass several corners: with a step of 1 and legs of 0.4 and 0.9, the first
    // corner is reached, 0.6 remains, and the agent stops two thirds along the second leg.
    while (next_ < corners_.size()) {
        float d = Vec2::distance(at, corners_[next_]);
        if (d > step) {
            at = at + (corners_[next_] - at) * (step / d);
            break;
        }
        at = corners_[next_++];
        step -= d;
    }
    t.setPosition({at.x, at.y, t.position().z});
    if (next_ >= corners_.size()) arrive(true);
}

}  // namespace engine
