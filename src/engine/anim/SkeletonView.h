// Draws a skeleton's placeholder look (its draw list) with the renderer: in the world for WorldSkeleton,
// in the canvas for UISkeleton. Skeletons add their view to their object when they wake, so templates
// name only the skeleton.
#pragma once

#include "engine/anim/SkeletonDrawList.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonAnimator;

// Paints a draw list whose positions are in the space of `toScreen` (world or canvas units).
void paintSkeleton(Painter& painter, const SkeletonDrawList& list, const Affine& toScreen);

class WorldSkeletonView final : public WorldRenderer {
public:
    void draw(Painter& painter) override;

private:
    SkeletonDrawList list_;
};

class UISkeletonView final : public ui::Graphic {
public:
    UISkeletonView() { setRaycastTarget(false); }
    void draw(Painter& painter) override;

private:
    SkeletonDrawList list_;
};

}  // namespace engine
