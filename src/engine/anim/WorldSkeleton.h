// A skeleton drawn in the world, sorted by its sorting layer and order like the sprites.
#pragma once

#include "engine/anim/SkeletonAnimator.h"
#include "engine/anim/SkeletonView.h"
#include "engine/scene/GameObject.h"

namespace engine {

class WorldSkeleton : public SkeletonAnimator {
public:
    bool isUi() const override { return false; }
    void awake() override {
        SkeletonAnimator::awake();
        if (!gameObject().getComponent<WorldSkeletonView>()) gameObject().addComponent<WorldSkeletonView>();
    }
};

}  // namespace engine
