#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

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

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 s = lossyScale();
    Vec2 xy = engine::rotate({local.x * s.x, local.y * s.y}, rotation());
    Vec3 origin = position();
    return {origin.x + xy.x, origin.y + xy.y, origin.z + local.z * s.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 origin = position();
    Vec2 xy = engine::rotate({world.x - origin.x, world.y - origin.y}, -rotation());
    auto div = [](float v, float d) { return d != 0 ? v / d : 0.0f; };
    return {div(xy.x, s.x), div(xy.y, s.y), div(world.z - origin.z, s.z)};
}

}  // namespace engine
