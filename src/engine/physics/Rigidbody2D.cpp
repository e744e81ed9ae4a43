/*
 * Joins an object's physics settings to its Box2D body, which may not exist yet. Enabling adds the
 * component to the physics world; disabling or destroying it while it holds a world takes it out.
 * Each setter first updates the component or its transform, and touches body_ only when it is set,
 * so values given early are kept.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onEnable() {
    PhysicsWorld* w = engine().system<PhysicsWorld>();
    if (!w) {
        log::warn("'{}' has a body but the engine has no physics", gameObject().path());
        return;
    }
    w->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
    m_bodyType = type;
    if (!body_) return;
    body_->SetType(type == BodyType::Static ? b2_staticBody
                   : type == BodyType::Kinematic ? b2_kinematicBody
                                                 : b2_dynamicBody);
}

Vec2 Rigidbody2D::velocity() const {
    if (isStatic()) return {};
    // Before the body is made, the last velocity set is the answer; afterwards Box2D's own value
    // is, since contacts change it.
    if (!body_) return velocity_;
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (isStatic()) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

Vec2 Rigidbody2D::position() const { return transform().position().xy(); }

void Rigidbody2D::setPosition(Vec2 p) {
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
    // The body follows at once, for queries before the next step; the step then sees the transform moved.
    if (!body_) return;
    Vec2 at = t.position().xy();
    body_->SetTransform(b2Vec2(at.x, at.y), body_->GetAngle());
}

float Rigidbody2D::rotation() const { return transform().rotation(); }

void Rigidbody2D::setRotation(float degrees) {
    Transform& t = transform();
    t.setRotation(degrees);
    if (!body_) return;
    // The body keeps its place and only turns; Box2D takes radians, so 90 degrees become about
    // 1.571.
    body_->SetTransform(body_->GetPosition(), t.rotation() * kDegToRad);
}

}  // namespace engine
