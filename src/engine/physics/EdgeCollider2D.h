// An open line through two or more points (a wall, a map border), solid from both sides. Edges never touch
// each other, so at least one side of a contact must be another kind of collider.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> m_points{{-0.5f, 0}, {0.5f, 0}};

protected:
    void createFixtures(b2Body& body, const b2FixtureDef& def, const Placement& at) override;
    size_t writeShapeKey(float* out, size_t room) const override;
};

}  // namespace engine
