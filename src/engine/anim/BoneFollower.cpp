/*
 * Finds a skeleton above the object if none was set, then copies the named bone's world position
 * and rotation to the object's transform each frame.
 */
#include "engine/anim/BoneFollower.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void BoneFollower::awake() {
    if (m_skeleton) return;
    // The search starts at the parent, so a skeleton on the object itself is not found.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* s = o->getComponent<SkeletonAnimator>()) {
            m_skeleton.reset(s);
            return;
        }
}

void BoneFollower::lateUpdate() { follow(); }

bool BoneFollower::follow() {
    SkeletonAnimator* skeleton = m_skeleton.get();
    // Looked up on every call, because new skeleton data replaces the bones.
    const Skeleton::Bone* bone = skeleton ? skeleton->skeleton().findBone(m_boneName) : nullptr;
    if (!bone) {
        if (!warned_) log::warn("{}: no bone '{}' to follow", gameObject().path(), m_boneName);
        warned_ = true;
        return false;
    }
    const Vec3 at = skeleton->boneWorldPosition(*bone);
    transform().setPosition({at.x, at.y, transform().position().z});
    if (m_followRotation) transform().setRotation(skeleton->boneWorldRotation(*bone));
    return true;
}

}  // namespace engine
