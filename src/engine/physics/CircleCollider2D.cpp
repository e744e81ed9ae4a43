/*
 * Makes a Box2D circle at the placed offset, with the unscaled radius as its key.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::createFixtures(b2Body& body, const b2FixtureDef& def, const Placement& at) {
    // The circle stays round under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5.
    float r = m_radius * std::max(std::fabs(at.scale.x), std::fabs(at.scale.y));
    if (r < b2_linearSlop) return;
    Vec2 centre = place(at, {0, 0});
    b2CircleShape circle;
    circle.m_p.Set(centre.x, centre.y);
    circle.m_radius = r;
    b2FixtureDef d = def;
    d.shape = &circle;
    addFixture(body, d);
}

size_t CircleCollider2D::writeShapeKey(float* out, size_t room) const {
    if (room >= 1) out[0] = m_radius;
    return 1;
}

}  // namespace engine
