// What one skeleton looks like this frame: a quad for every shown region attachment (in drawing order),
// drawn with the sprite its path names or, while that has no image, as a placeholder; and, while any
// attachment is a placeholder or the skeleton has no attachments at all, a line along every bone and the
// name of the animation playing on track 0. A skeleton that hides all its attachments draws nothing.
// Positions are world units for world skeletons, the canvas's units for UI skeletons. The renderer owns
// the list, hands it to SkeletonAnimator::draw and draws what it holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SkeletonDrawList {
    struct Quad {
        std::array<Vec2, 4> corners;  // counter-clockwise from the bottom left of the attachment
        Color color;                  // skeleton x slot x attachment colour
        std::string path;             // the image the attachment stands for
    };
    struct Line {
        Vec2 from, to;
    };

    std::vector<Quad> quads;
    std::vector<Line> bones;
    std::string label;  // the animation on track 0; empty when none plays
    bool bare = false;  // the skeleton's data has no attachment at all
    Vec2 labelPosition{};
    float depth = 0;  // the object's z
    std::string sortingLayer;
    int32_t sortingOrder = 0;
    bool ui = false;  // drawn by the UI pass, in canvas space

    void clear() { *this = SkeletonDrawList{}; }
};

}  // namespace engine
