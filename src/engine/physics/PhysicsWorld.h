// The 2D physics of one engine: a world without gravity stepped every fixed step (0.02 s), the bodies and
// colliders that are enabled, the layer table, and the contact reports. Reports are gathered during the
// step and told to the components after it, so a callback may move, switch off or destroy anything.
// A collider that leaves the world (switched off, destroyed, its body gone) ends its contacts at once:
// the other side is told the exit then. Installed by installPhysicsSystems; lives as long as the engine.
//
// Contacts need a dynamic body on at least one side; kinematic and static bodies never touch each other.
#pragma once

#include <memory>

#include "engine/physics/CollisionLayers.h"
#include "engine/scene/System.h"

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The physics of the current engine; null when it has none.
    static PhysicsWorld* current();

    CollisionLayers& layers() { return layers_; }
    const CollisionLayers& layers() const { return layers_; }

    void fixedStep(float dt) override;

    // What is in the world now (tests and benchmarks).
    size_t bodyCount() const;
    size_t contactCount() const;

    // Joining and leaving, called by the components when they are enabled and disabled.
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);

    struct Impl;

private:
    CollisionLayers layers_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
