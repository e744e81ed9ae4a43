// An object that goes with one bone of a skeleton: after the animations have posed the skeleton (in the
// late update of every frame) it takes the bone's place in the world, and the bone's rotation unless
// told not to; its own z stays. Weapon sprites hang on an actor's hands so, and hit boxes that move with
// a strike. A component on an object below the skeleton's object; the skeleton is the nearest one above
// it unless the template names one. Owned by its object.
#pragma once

#include <string>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class BoneFollower : public Component {
public:
    Ref<SkeletonAnimator> m_skeleton;  // empty: the nearest skeleton above the object
    std::string m_boneName;
    bool m_followRotation = true;

    void awake() override;
    void lateUpdate() override;

    // Puts the object on the bone now; false (the object stays) without the skeleton or the bone.
    bool follow();

private:
    bool warned_ = false;  // a missing bone is told once
};

}  // namespace engine
