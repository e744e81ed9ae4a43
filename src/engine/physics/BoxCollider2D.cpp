/*
 * Makes a turned Box2D rectangle from the scaled size, and reports the unscaled size as the key by
 * which changes are noticed.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

void BoxCollider2D::createFixtures(b2Body& body, const b2FixtureDef& def, const Placement& at) {
    // Mirrored objects have a negative scale: size 2 at scale -1.5 still gives a half width of
    // 1.5.
    float hx = std::fabs(m_size.x * at.scale.x) * 0.5f;
    float hy = std::fabs(m_size.y * at.scale.y) * 0.5f;
    if (hx < b2_linearSlop || hy < b2_linearSlop) return;  // too thin for Box2D: no shape
    Vec2 centre = place(at, {0, 0});
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2(centre.x, centre.y), at.rotation * kDegToRad);
    b2FixtureDef d = def;
    d.shape = &box;
    addFixture(body, d);
}

size_t BoxCollider2D::writeShapeKey(float* out, size_t room) const {
    if (room >= 2) {
        out[0] = m_size.x;
        out[1] = m_size.y;
    }
    return 2;
}

}  // namespace engine
