// A physics body: the object moves by its velocity and is pushed by solid contacts (dynamic), moves only by
// its velocity or transform (kinematic), or stays where its transform puts it (static). Colliders on the
// object and below it (down to the next body) give it its shape. Position and rotation follow the
// transform both ways: moving the transform teleports the body; after every physics step the body's
// place is written back. Owned by its object; it joins the physics world while enabled.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
public:
    BodyType m_bodyType = BodyType::Dynamic;
    bool m_freezeRotation = false;  // contacts never turn the body; the transform still does
    // Kinematic only: it also hears its contacts with static colliders and other kinematic bodies
    // (a monster's rush meeting a wall); they push nothing.
    bool m_useFullKinematicContacts = false;

    ~Rigidbody2D() override;

    BodyType bodyType() const { return m_bodyType; }
    void setBodyType(BodyType type);
    bool isStatic() const { return m_bodyType == BodyType::Static; }

    // World units per second. A static body has none: setting it does nothing.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // World position and rotation (degrees); setting them moves the object too, at once.
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;
    void setRotation(float degrees);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // while enabled
    b2Body* body_ = nullptr;         // made at the next physics step after enabling
    Vec2 velocity_{};                // kept until the body exists
};

}  // namespace engine
