// Base of everything the UI draws: a colour, whether it takes touches (raycast target), and a mesh over
// its rectangle. The plain graphic draws its rectangle in its colour; images and texts draw more. A custom
// graphic overrides populateMesh (vertices in the rectangle's local space, around the pivot) and may
// override raycastFilter to let touches through parts of its rectangle:
//
//   class Mask : public engine::ui::Graphic {
//       void populateMesh(std::vector<engine::Vertex>& v, std::vector<int>& i) const override { ... }
//       bool raycastFilter(engine::Vec2 screen) const override { return !hole.contains(screen); }
//   };
//
// Selectables tint a graphic (pressed, disabled) without touching its colour, so colour tweens and tints
// combine. A component; its object gets a rectangle transform.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/scene/Component.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    Color m_color = Color::white();
    bool m_raycastTarget = true;

    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    float alpha() const { return m_color.a; }
    void setAlpha(float a) { m_color.a = a; }
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool on) { m_raycastTarget = on; }
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // The colour drawn: colour times tint.
    Color drawColor() const;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // Whether a screen point hits the graphic: inside its rectangle and let through by the filter.
    bool raycast(Vec2 screen) const;
    virtual bool raycastFilter(Vec2 /*screen*/) const { return true; }
    // The size the graphic would like (texts: their text, images: their sprite), in canvas units.
    virtual Vec2 preferredSize() const;

    virtual void draw(Painter& painter);
    virtual void populateMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) const;
    // The sprite the mesh is textured with; null: untextured.
    virtual const Sprite* meshSprite() const { return nullptr; }

    void awake() override;

private:
    Color tint_ = Color::white();
};

}  // namespace engine::ui
