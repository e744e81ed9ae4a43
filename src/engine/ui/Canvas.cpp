/*
 * Registers a canvas with the event system while it is enabled, finds the canvas an object belongs
 * to, and scales a root canvas to the screen. The event system's layout pass calls fitScreen(),
 * which takes its scale from scaleFactor().
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::awake() { RectTransform::of(gameObject()); }

void Canvas::onEnable() {
    if (auto* es = engine().system<EventSystem>()) es->addCanvas(this);
}

void Canvas::onDisable() {
    if (auto* es = engine().system<EventSystem>()) es->removeCanvas(this);
}

RectTransform& Canvas::rectTransform() const { return RectTransform::of(gameObject()); }

Canvas* Canvas::of(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

// The search starts at the parent, because of() would otherwise find this canvas itself.
bool Canvas::isRootCanvas() const { return !gameObject().parent() || !of(*gameObject().parent()); }

// Blends the width and height ratios as logarithms: a 1920 x 540 screen with match 0.5 gives 2 to
// the power 0.5, about 1.41.
float Canvas::scaleFactor() const {
    auto* es = engine().system<EventSystem>();
    Vec2 screen = es ? es->screenSize() : Vec2{960, 540};
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0) return 1;
    float lw = std::log2(screen.x / m_referenceResolution.x), lh = std::log2(screen.y / m_referenceResolution.y);
    return std::exp2(lw + (lh - lw) * m_matchWidthOrHeight);
}

void Canvas::fitScreen(int width, int height) {
    RectTransform& r = rectTransform();
    float s = scaleFactor();
    r.setLocalRotation(0);
    r.setLocalScale({s, s, 1});
    // Dividing by the scale makes the scaled rectangle cover the screen exactly: 1920 pixels at
    // scale 2 need a width of 960.
    Vec2 size{static_cast<float>(width) / s, static_cast<float>(height) / s};
    if (!(r.sizeDelta() == size) || !(r.anchorMin() == Vec2{0.5f, 0.5f}) || !(r.anchorMax() == Vec2{0.5f, 0.5f})) {
        r.setAnchorMin({0.5f, 0.5f});
        r.setAnchorMax({0.5f, 0.5f});
        r.setPivot({0.5f, 0.5f});
        r.setSizeDelta(size);
    }
    r.setPosition({static_cast<float>(width) / 2, static_cast<float>(height) / 2, 0});
}

}  // namespace engine::ui
