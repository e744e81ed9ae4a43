/*
 * Both methods walk the children in order and skip the same ones, so the height preferredHeight()
 * reports is the height arrange() fills.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void VerticalLayoutGroup::arrange() {
    float top = m_paddingTop;
    for (auto& c : gameObject().children()) {
        if (!c->activeSelf() || c->isDestroying()) continue;
        RectTransform& r = RectTransform::of(*c);
        const Vec2 size = r.size();
        r.setAnchorMin({0.5f, 1});
        r.setAnchorMax({0.5f, 1});
        r.setSizeDelta(size);
        const Vec2 pivot = r.pivot();
        // With m_paddingTop 5, a child 20 high and pivot.y 0.5, y is -5 - 10 = -15; with m_spacing
        // 4 the next top is 29.
        r.setAnchoredPosition({(pivot.x - 0.5f) * size.x, -top - (1 - pivot.y) * size.y});
        top += size.y + m_spacing;
    }
}

float VerticalLayoutGroup::preferredHeight() const {
    float h = m_paddingTop + m_paddingBottom;
    int n = 0;
    for (auto& c : gameObject().children()) {
        if (!c->activeSelf() || c->isDestroying()) continue;
        h += RectTransform::of(*c).size().y;
        ++n;
    }
    return n > 1 ? h + m_spacing * static_cast<float>(n - 1) : h;
}

}  // namespace engine::ui
