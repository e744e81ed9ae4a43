// Stacks the active children of its rectangle from its top edge down, centred across it: the first
// child's top sits m_paddingTop below the top edge, each next child m_spacing below the one before. Its
// preferred height (the padding, the children's heights and the gaps) is what a content-size fitter on
// the same object fits to when the object has no graphic of its own, so a scroll view's content grows
// with its rows. Runs in every layout pass before the fitters; arrange() runs it at once. A component.
//
//   { "type": "VerticalLayoutGroup", "m_spacing": 4, "m_paddingTop": 5, "m_paddingBottom": 5 },
//   { "type": "ContentSizeFitter", "m_verticalFit": 2 }
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

class VerticalLayoutGroup final : public Component {
public:
    float m_spacing = 0;  // canvas units between two children
    float m_paddingTop = 0;
    float m_paddingBottom = 0;

    // Places the active children; their anchors become the top centre, their sizes stay.
    void arrange();
    float preferredHeight() const;
};

}  // namespace engine::ui
