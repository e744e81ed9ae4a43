/*
 * Draws a UI object as a mesh over its rectangle, coloured by its colour times its tint, and tests
 * screen points against that rectangle and the filter. draw gets the mesh from the virtual
 * populateMesh, so a derived graphic can change its shape alone.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::awake() { RectTransform::of(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

Canvas* Graphic::canvas() const { return Canvas::of(gameObject()); }

Color Graphic::drawColor() const {
    return {m_color.r * tint_.r, m_color.g * tint_.g, m_color.b * tint_.b, m_color.a * tint_.a};
}

bool Graphic::raycast(Vec2 screen) const { return rectTransform().containsScreenPoint(screen) && raycastFilter(screen); }

Vec2 Graphic::preferredSize() const { return {}; }

void Graphic::populateMesh(std::vector<Vertex>& v, std::vector<int>& idx) const {
    Rect r = rectTransform().rect();
    Color c = drawColor();
    // Corners run anticlockwise from the bottom left; the second texture coordinate is 1 at the
    // bottom and 0 at the top, opposite to the rectangle's y.
    v = {{r.min(), {0, 1}, c}, {{r.max().x, r.y}, {1, 1}, c}, {r.max(), {1, 0}, c}, {{r.x, r.max().y}, {0, 0}, c}};
    idx = {0, 1, 2, 2, 3, 0};
}

void Graphic::draw(Painter& painter) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    populateMesh(v, idx);
    painter.mesh(meshSprite(), v, idx);
}

}  // namespace engine::ui
