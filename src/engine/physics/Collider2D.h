// Base of the shapes that take part in physics: solid (contacts push bodies apart and are reported as
// collisions) or trigger (overlaps are only reported). A collider belongs to the body on its own object or
// the nearest one above it; without any it is a fixed shape where its transform puts it. Contacts are told
// to the components of both objects (and of their bodies' objects) through onTriggerEnter/Stay/Exit and
// onCollisionEnter/Stay/Exit after each physics step. Owned by its object; in the world while enabled.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    bool m_isTrigger = false;
    Vec2 m_offset{};  // in the object's own space

    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    void setTrigger(bool trigger) { m_isTrigger = trigger; }
    // The body the collider moves with; null when it is a fixed shape (or not yet in the world).
    Rigidbody2D* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    // Where the collider's own space sits in its body's space; the shape's numbers are scaled by `scale`.
    struct Placement {
        Vec2 position{};
        float rotation = 0;  // degrees
        Vec2 scale{1, 1};
    };

protected:
    // Adds the fixtures of the shape to the body; `def` carries everything but the shape.
    virtual void createFixtures(b2Body& body, const b2FixtureDef& def, const Placement& at) = 0;
    // The shape's own numbers, to notice when they change: written to `out` when they fit in `room`
    // floats; the count is returned either way.
    virtual size_t writeShapeKey(float* out, size_t room) const = 0;
    // A point of the shape's space in the body's space.
    Vec2 place(const Placement& at, Vec2 local) const;
    void addFixture(b2Body& body, const b2FixtureDef& def);

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // while enabled
    Rigidbody2D* body_ = nullptr;    // the body the fixtures are on; null with a fixed shape of its own
    b2Body* ownBody_ = nullptr;      // the fixed shape's static body
    std::vector<b2Fixture*> fixtures_;
    bool attached_ = false;  // the fixtures exist (or the shape has none to make)
};

}  // namespace engine
