#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::fit() {
    auto* g = gameObject().getComponent<Graphic>();
    if (!g) return;
    RectTransform& r = RectTransform::of(gameObject());
    if (m_horizontalFit == FitMode::preferredSize) r.setSizeWithCurrentAnchors(0, g->preferredSize().x);
    if (m_verticalFit == FitMode::preferredSize) r.setSizeWithCurrentAnchors(1, g->preferredSize().y);
}

}  // namespace engine::ui
