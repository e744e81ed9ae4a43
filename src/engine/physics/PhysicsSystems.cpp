/*
 * Registers the physics, skeleton and navigation components with the global registry, each under a
 * name and with a list of its fields, and adds the physics world to an engine. Two templates
 * register the fields that colliders and skeletons inherit, so the concrete types add only their
 * own.
 */
#include <memory>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/UISkeleton.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/app/Systems.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// A pointer to an inherited member has the base class in its type, so it is cast to a member of C
// to match the builder. The builder is returned so that the caller can chain the fields of the
// shape itself.
template <typename C>
ComponentTypeBuilder<C> addCollider(ComponentRegistry& reg, std::string name) {
    auto b = reg.add<C>(std::move(name));
    b.field("m_isTrigger", static_cast<bool C::*>(&Collider2D::m_isTrigger))
        .field("m_offset", static_cast<Vec2 C::*>(&Collider2D::m_offset));
    return b;
}

// Same casts as for the colliders, from SkeletonAnimator. Nothing is returned, as neither skeleton
// type adds fields here.
template <typename C>
void addSkeleton(ComponentRegistry& reg, std::string name) {
    reg.add<C>(std::move(name))
        .field("m_skeletonData", static_cast<std::string C::*>(&SkeletonAnimator::m_skeletonData))
        .field("m_skin", static_cast<std::string C::*>(&SkeletonAnimator::m_skin))
        .field("m_animationName", static_cast<std::string C::*>(&SkeletonAnimator::m_animationName))
        .field("m_loop", static_cast<bool C::*>(&SkeletonAnimator::m_loop))
        .field("m_timeScale", static_cast<float C::*>(&SkeletonAnimator::m_timeScale))
        .field("m_color", static_cast<Color C::*>(&SkeletonAnimator::m_color))
        .field("m_sortingLayer", static_cast<std::string C::*>(&SkeletonAnimator::m_sortingLayer))
        .field("m_sortingOrder", static_cast<int32_t C::*>(&SkeletonAnimator::m_sortingOrder));
}

}  // namespace

// Physics, skeletal animation and navigation share one registration.
void registerPhysicsTypes() {
    // Fields are listed by hand: a new member of one of these classes is not registered until it
    // gets a line here.
    auto& reg = ComponentRegistry::global();
    reg.add<Rigidbody2D>("Rigidbody2D")
        .field("m_bodyType", &Rigidbody2D::m_bodyType)
        .field("m_freezeRotation", &Rigidbody2D::m_freezeRotation)
        .field("m_useFullKinematicContacts", &Rigidbody2D::m_useFullKinematicContacts);
    addCollider<BoxCollider2D>(reg, "BoxCollider2D").field("m_size", &BoxCollider2D::m_size);
    addCollider<CircleCollider2D>(reg, "CircleCollider2D").field("m_radius", &CircleCollider2D::m_radius);
    addCollider<EdgeCollider2D>(reg, "EdgeCollider2D").field("m_points", &EdgeCollider2D::m_points);

    addSkeleton<WorldSkeleton>(reg, "WorldSkeleton");
    addSkeleton<UISkeleton>(reg, "UISkeleton");
    reg.add<BoneFollower>("BoneFollower")
        .field("m_skeleton", &BoneFollower::m_skeleton)
        .field("m_boneName", &BoneFollower::m_boneName)
        .field("m_followRotation", &BoneFollower::m_followRotation);

    reg.add<NavMeshSurface>("NavMeshSurface")
        .field("m_walkable", &NavMeshSurface::m_walkable)
        .field("m_obstacles", &NavMeshSurface::m_obstacles)
        .field("m_agentRadius", &NavMeshSurface::m_agentRadius)
        .field("m_cellSize", &NavMeshSurface::m_cellSize);
    reg.add<NavAgent>("NavAgent")
        .field("m_maxSpeed", &NavAgent::m_maxSpeed)
        .field("m_slowingDistance", &NavAgent::m_slowingDistance);
}

// Colliders look this system up when they are enabled. One enabled before it is added logs a
// warning, stays out of physics, and tries again only when it is next enabled.
void installPhysicsSystems(Engine& engine, const Options&) { engine.addSystem(std::make_unique<PhysicsWorld>()); }

}  // namespace engine
