// A skeleton drawn by the UI in its canvas, in the place of an image (the same data as a world skeleton).
#pragma once

#include "engine/anim/SkeletonAnimator.h"

namespace engine {

class UISkeleton : public SkeletonAnimator {
public:
    bool isUi() const override { return true; }
};

}  // namespace engine
