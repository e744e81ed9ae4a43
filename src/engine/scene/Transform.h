// Position, rotation about z (degrees) and scale of a scene object, local to its parent. Every object has
// exactly one; UI objects have a rectangle transform, which extends this one.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;

    // Position, rotation and lossy scale in the world, in one walk up the hierarchy.
    struct Pose {
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    Pose worldPose() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // The object's x and y axes in world space, unit length.
    Vec2 right() const { return engine::rotate({1, 0}, rotation()); }
    Vec2 up() const { return engine::rotate({0, 1}, rotation()); }

    // Called after the object moved to another parent; rectangle transforms recompute their layout.
    virtual void onParentChanged() {}

private:
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
