/*
 * Turns local placement into world placement and back through the chain of parents. Only local
 * values are stored, so world values are computed anew on request and follow a moved parent
 * without any update. Rotation is one angle in degrees that acts on x and y; z is only scaled and
 * shifted.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Where the transform is in the world, worked out from the root down in one walk. Each level does the
// sums of transformPoint, rotation and lossyScale in their order, so the results are theirs exactly.
Transform::Pose Transform::worldPose() const {
    const Transform* p = parent();
    if (!p) return {localPosition_, localRotation_, localScale_};
    Pose up = p->worldPose();
    Vec2 xy = engine::rotate({localPosition_.x * up.scale.x, localPosition_.y * up.scale.y}, up.rotation);
    return {{up.position.x + xy.x, up.position.y + xy.y, up.position.z + localPosition_.z * up.scale.z},
            up.rotation + localRotation_,
            Vec3::scale(up.scale, localScale_)};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

// Angles are summed without wrapping: a parent at 350 and a local 20 read as 370.
float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

// Scales, then rotates, then shifts: with position (10, 0), scale 2 and rotation 180, local (3, 0)
// becomes (6, 0), then (-6, 0), then (4, 0). inverseTransformPoint undoes these steps in reverse
// order.
Vec3 Transform::transformPoint(Vec3 local) const {
    Pose at = worldPose();
    Vec3 s = at.scale;
    Vec2 xy = engine::rotate({local.x * s.x, local.y * s.y}, at.rotation);
    Vec3 origin = at.position;
    return {origin.x + xy.x, origin.y + xy.y, origin.z + local.z * s.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Pose at = worldPose();
    Vec3 s = at.scale;
    Vec3 origin = at.position;
    Vec2 xy = engine::rotate({world.x - origin.x, world.y - origin.y}, -at.rotation);
    // A scale of 0 flattens the axis and cannot be undone, so that local coordinate becomes 0.
    auto div = [](float v, float d) { return d != 0 ? v / d : 0.0f; };
    return {div(xy.x, s.x), div(xy.y, s.y), div(world.z - origin.z, s.z)};
}

}  // namespace engine
