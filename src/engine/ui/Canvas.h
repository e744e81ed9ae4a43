// The root of a piece of UI drawn on the screen. Canvases draw in their sorting order (higher on top; equal
// orders in the order they were enabled), their objects in hierarchy order. A canvas with no canvas above
// it fills the screen, scaled from its 960 x 540 reference resolution (matchWidthOrHeight 0 follows the
// width, 1 the height); a canvas inside another keeps its own rectangle but draws and takes touches in its
// own sorting order. A component; its object gets a rectangle transform.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

class Canvas final : public Component {
public:
    int32_t m_sortingOrder = 0;
    Vec2 m_referenceResolution{960, 540};
    float m_matchWidthOrHeight = 0.5f;

    int32_t sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int32_t order) { m_sortingOrder = order; }
    bool isRootCanvas() const;
    float scaleFactor() const;
    RectTransform& rectTransform() const;
    // The nearest enabled canvas at or above the object.
    static Canvas* of(const GameObject& object);

    // Places a root canvas over a screen of that size.
    void fitScreen(int width, int height);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class EventSystem;
    uint64_t sequence_ = 0;
};

}  // namespace engine::ui
