// A rectangle of the given size centred on the collider's offset, turned with its object.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 m_size{1, 1};

protected:
    void createFixtures(b2Body& body, const b2FixtureDef& def, const Placement& at) override;
    size_t writeShapeKey(float* out, size_t room) const override;
};

}  // namespace engine
