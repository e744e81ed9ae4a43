/*
 * Makes one two-sided Box2D edge for each pair of neighbouring points, leaving out pairs that fall
 * closer together than Box2D's slop; fewer than two points give no fixture.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

void EdgeCollider2D::createFixtures(b2Body& body, const b2FixtureDef& def, const Placement& at) {
    for (size_t i = 1; i < m_points.size(); ++i) {
        Vec2 a = place(at, m_points[i - 1]);
        Vec2 b = place(at, m_points[i]);
        if ((b - a).length() < b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
        b2FixtureDef d = def;
        d.shape = &edge;
        addFixture(body, d);
    }
}

size_t EdgeCollider2D::writeShapeKey(float* out, size_t room) const {
    // Two floats per point, so three points need 6; nothing is written unless all fit.
    const size_t count = 2 * m_points.size();
    if (room >= count)
        for (Vec2 p : m_points) {
            *out++ = p.x;
            *out++ = p.y;
        }
    return count;
}

}  // namespace engine
