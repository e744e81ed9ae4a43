// A skeleton drawn in the world, sorted by its sorting layer and order like the sprites.
#pragma once

#include "engine/anim/SkeletonAnimator.h"

namespace engine {

class WorldSkeleton : public SkeletonAnimator {
public:
    bool isUi() const override { return false; }
};

}  // namespace engine
