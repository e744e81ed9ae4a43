// A skeleton drawn by the UI in its canvas, in the place of an image (the same data as a world skeleton).
#pragma once

#include "engine/anim/SkeletonAnimator.h"
#include "engine/anim/SkeletonView.h"
#include "engine/scene/GameObject.h"

namespace engine {

class UISkeleton : public SkeletonAnimator {
public:
    bool isUi() const override { return true; }
    void awake() override {
        SkeletonAnimator::awake();
        if (!gameObject().getComponent<UISkeletonView>()) gameObject().addComponent<UISkeletonView>();
    }
};

}  // namespace engine
