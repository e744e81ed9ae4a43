// A circle of the given radius around the collider's offset; the larger of the object's x and y scales
// scales it.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float m_radius = 0.5f;

protected:
    void createFixtures(b2Body& body, const b2FixtureDef& def, const Placement& at) override;
    size_t writeShapeKey(float* out, size_t room) const override;
};

}  // namespace engine
