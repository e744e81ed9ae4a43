/*
 * Maps between world units, screen pixels and viewport fractions for cameras that register with
 * the renderer while enabled. pixelRect and pixelsPerUnit follow from the screen size,
 * worldToScreen is built from them, and the point conversions go through that map or its inverse.
 * Nothing is cached, so a moved camera or resized screen counts at the next call.
 */
#include "engine/render/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Camera* Camera::main() {
    Renderer* r = Renderer::current();
    if (!r) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : r->cameras()) {
        // A tagged camera wins wherever it stands in the list; the first one is only remembered as
        // a fallback, and null means no renderer or no cameras.
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::onEnable() {
    if (Renderer* r = engine().system<Renderer>()) r->addCamera(this);
}

void Camera::onDisable() {
    if (Renderer* r = engine().system<Renderer>()) r->removeCamera(this);
}

Rect Camera::pixelRect() const {
    Renderer* r = Renderer::current();
    float w = r ? static_cast<float>(r->screenWidth()) : 960.0f, h = r ? static_cast<float>(r->screenHeight()) : 540.0f;
    return {m_viewport.x * w, m_viewport.y * h, m_viewport.width * w, m_viewport.height * h};
}

float Camera::pixelsPerUnit() const {
    // A size of zero or less gives 0 instead of a division by zero; worldToScreen then puts every
    // point at the viewport's centre.
    return m_orthographicSize > 0 ? pixelRect().height / (2 * m_orthographicSize) : 0;
}

Affine Camera::worldToScreen() const {
    Rect px = pixelRect();
    float ppu = pixelsPerUnit();
    Vec2 eye = transform().position().xy();
    // Applied right to left. On a 960 x 540 screen with size 2.7 and the eye at (3, 1), world (4,
    // 1) becomes (1, 0), then (100, 0), then (580, 270).
    return Affine::translate(px.center()) * Affine::scale({ppu, ppu}) * Affine::translate(-eye);
}

Rect Camera::worldRect() const {
    const float ppu = pixelsPerUnit();
    if (ppu <= 0) return {};
    const Rect px = pixelRect();
    const Vec2 size{px.width / ppu, px.height / ppu};
    const Vec2 eye = transform().position().xy();
    return {eye.x - size.x / 2, eye.y - size.y / 2, size.x, size.y};
}

bool Camera::anySees(const Rect& world) {
    Renderer* r = Renderer::current();
    if (!r) return false;
    for (const Camera* c : r->cameras()) {
        const Rect view = c->worldRect();
        // Edges count, so rectangles that merely touch the view are seen.
        if (world.x <= view.max().x && view.x <= world.max().x && world.y <= view.max().y && view.y <= world.max().y)
            return true;
    }
    return false;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return {worldToScreen().apply(world.xy()), world.z}; }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return {worldToScreen().inverse().apply(screen.xy()), screen.z}; }

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Rect px = pixelRect();
    Vec2 s = worldToScreen().apply(world.xy());
    return {px.width > 0 ? (s.x - px.x) / px.width : 0, px.height > 0 ? (s.y - px.y) / px.height : 0, world.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    Rect px = pixelRect();
    return screenToWorldPoint({px.x + viewport.x * px.width, px.y + viewport.y * px.height, viewport.z});
}

}  // namespace engine
