/*
 * Ties a collider's time in the physics world to its being enabled, and gives the shapes their
 * common helpers for placing points and keeping fixtures. Both onDisable and the destructor leave
 * the world, guarded by world_.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"

namespace engine {

Collider2D::~Collider2D() {
    if (world_) world_->removeCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_; }

void Collider2D::onEnable() {
    PhysicsWorld* w = engine().system<PhysicsWorld>();
    if (!w) {
        log::warn("'{}' has a collider but the engine has no physics", gameObject().path());
        return;
    }
    w->addCollider(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->removeCollider(*this);
}

// The offset is added before scaling and turning, so it scales and turns with the object.
Vec2 Collider2D::place(const Placement& at, Vec2 local) const {
    Vec2 p = local + m_offset;
    return at.position + rotate({p.x * at.scale.x, p.y * at.scale.y}, at.rotation);
}

void Collider2D::addFixture(b2Body& body, const b2FixtureDef& def) { fixtures_.push_back(body.CreateFixture(&def)); }

}  // namespace engine
