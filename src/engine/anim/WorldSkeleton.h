// A skeleton drawn in the world, sorted by its sorting layer and order like the sprites.
#pragma once

#include "engine/anim/SkeletonAnimator.h"
#include "engine/anim/SkeletonView.h"
#include "engine/scene/GameObject.h"

namespace engine {

class WorldSkeleton : public SkeletonAnimator {
public:
    bool isUi() const override { return false; }
    // The view is sorted before it draws (and takes the layer and order again): it starts with the
    // skeleton's own, so that the first frame drawn is in order too.
    void awake() override {
        SkeletonAnimator::awake();
        auto* view = gameObject().getComponent<WorldSkeletonView>();
        if (!view) view = gameObject().addComponent<WorldSkeletonView>();
        view->setSortingLayerName(m_sortingLayer);
        view->setSortingOrder(m_sortingOrder);
    }
};

}  // namespace engine
