/*
 * Applies the preferred size of the object's graphic, or without one the height of its vertical
 * layout group, to the rectangle.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

void ContentSizeFitter::fit() {
    RectTransform& r = RectTransform::of(gameObject());
    if (auto* g = gameObject().getComponent<Graphic>()) {
        if (m_horizontalFit == FitMode::preferredSize) r.setSizeWithCurrentAnchors(0, g->preferredSize().x);
        // Asks for the preferred size again, because the width set just before may have changed
        // the height.
        if (m_verticalFit == FitMode::preferredSize) r.setSizeWithCurrentAnchors(1, g->preferredSize().y);
    } else if (auto* group = gameObject().getComponent<VerticalLayoutGroup>()) {
        if (m_verticalFit == FitMode::preferredSize) r.setSizeWithCurrentAnchors(1, group->preferredHeight());
    }
}

}  // namespace engine::ui
