// Sizes its rectangle to the preferred size of the graphic on the same object (a text's text, an image's
// sprite), per axis: unconstrained 0 leaves the axis alone, preferredSize 2 fits it. The width is fitted
// first, so a text that fits its height wraps at its fitted width. An object without a graphic but with a
// vertical layout group gets its height fitted to the group's. Runs in every layout pass (while enabled);
// fit() runs it at once. A component.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

enum class FitMode { unconstrained = 0, preferredSize = 2 };

class ContentSizeFitter final : public Component {
public:
    FitMode m_horizontalFit = FitMode::unconstrained;
    FitMode m_verticalFit = FitMode::unconstrained;

    void fit();
};

}  // namespace engine::ui
