/*
 * Draws a sprite or plain colour over the object's rectangle, whole, in nine slices or cut to a
 * fill amount. Whole and bordered sliced sprites go straight to the painter; the rest goes through
 * Graphic::draw, which calls back into populateMesh. Empty rectangles draw nothing.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
Vertex at(const Rect& r, Vec2 p, Color c) {
    // Texture coordinates come from the place in the full rectangle, so a partial fill uncovers
    // the sprite instead of squeezing it. Width and height must not be zero; populateMesh returns
    // early for those.
    return {p, {(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}, c};
}

void quad(const Rect& r, const Rect& part, Color c, std::vector<Vertex>& v, std::vector<int>& idx) {
    v = {at(r, part.min(), c), at(r, {part.max().x, part.y}, c), at(r, part.max(), c), at(r, {part.x, part.max().y}, c)};
    idx = {0, 1, 2, 2, 3, 0};
}

// The point where a ray from the centre at the angle (degrees) leaves the rectangle.
Vec2 edgePoint(const Rect& r, float degrees) {
    float a = degrees * kDegToRad;
    Vec2 d{std::cos(a), std::sin(a)};
    float hw = r.width / 2, hh = r.height / 2;
    // An axis the ray hardly moves along gets a huge distance instead of a division by zero, so
    // the other axis decides.
    float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f, ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
    return r.center() + d * std::min(tx, ty);
}

void radial(const Rect& r, float amount, int origin, bool clockwise, Color c, std::vector<Vertex>& v, std::vector<int>& idx) {
    static const float starts[] = {-90, 0, 90, 180};
    // Wraps an origin outside 0..3, negative ones too: -1 becomes 3, 5 becomes 1.
    float start = starts[((origin % 4) + 4) % 4];
    float dir = clockwise ? -1.0f : 1.0f, sweep = amount * 360;
    float k = std::atan2(r.height, r.width) * kRadToDeg;
    // Offsets along the sweep of the corners it passes, then of its end.
    std::vector<float> offsets{0};
    for (float corner : {k, 180 - k, 180 + k, 360 - k}) {
        // Adding two turns keeps the value positive for fmod. In a square, clockwise from the
        // bottom with amount 0.25, the sweep is 90 and the bottom left corner (225) gives -315 +
        // 720 = 405, so 45: it is passed. The other corners give 135, 225 and 315 and are left
        // out.
        float off = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);
    v = {at(r, r.center(), c)};
    idx.clear();
    for (size_t i = 0; i < offsets.size(); ++i) {
        v.push_back(at(r, edgePoint(r, start + dir * offsets[i]), c));
        // Vertex 0 is the centre, so point i is vertex i + 1 and each triangle joins the centre to
        // two neighbouring points.
        if (i > 0) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
}
}  // namespace

void Image::setNativeSize() {
    if (!m_sprite) return;
    RectTransform& r = rectTransform();
    // In canvas units, 100 to a sprite unit: 64 pixels at 50 pixels per unit become 128.
    r.setSizeWithCurrentAnchors(0, m_sprite->size().x * 100 / m_sprite->pixelsPerUnit());
    r.setSizeWithCurrentAnchors(1, m_sprite->size().y * 100 / m_sprite->pixelsPerUnit());
}

void Image::draw(Painter& painter) {
    if (m_type == ImageType::simple && m_sprite && !m_sprite->isPlaceholder()) {
        Rect r = rectTransform().rect();
        if (r.width > 0 && r.height > 0) painter.sprite(*m_sprite, r, drawColor());
        return;
    }
    // The mesh populateMesh makes, through the painter's nine slices: composed once into an image of the
    // pixels it covers while it keeps its size, instead of nine stretched parts drawn every frame.
    if (m_type == ImageType::sliced && m_sprite && !m_sprite->isPlaceholder() && !(m_sprite->border() == Border{})) {
        Rect r = rectTransform().rect();
        if (r.width > 0 && r.height > 0)
            painter.slicedSprite(*m_sprite, r, drawColor(), 100 / m_sprite->pixelsPerUnit());
        return;
    }
    Graphic::draw(painter);
}

Vec2 Image::preferredSize() const { return m_sprite ? m_sprite->size() * (100 / m_sprite->pixelsPerUnit()) : Vec2{}; }

void Image::populateMesh(std::vector<Vertex>& v, std::vector<int>& idx) const {
    Rect r = rectTransform().rect();
    Color c = drawColor();
    v.clear();
    idx.clear();
    if (r.width <= 0 || r.height <= 0) return;
    // Same condition and scale as in draw; keep the two alike, or this mesh and the drawn image
    // would differ.
    if (m_type == ImageType::sliced && m_sprite && !m_sprite->isPlaceholder() && !(m_sprite->border() == Border{})) {
        Painter::slicedMesh(*m_sprite, r, c, 100 / m_sprite->pixelsPerUnit(), v, idx);
        return;
    }
    if (m_type != ImageType::filled) {
        quad(r, r, c, v, idx);
        return;
    }
    // Clamped again because the public field can be set without setFillAmount.
    float f = clamp01(m_fillAmount);
    if (f <= 0) return;
    switch (m_fillMethod) {
        case FillMethod::horizontal:
            // An origin other than 1 fills from the left. At 0.25 of a width of 200, origin 1
            // shows the rightmost 50.
            quad(r, m_fillOrigin == 1 ? Rect{r.max().x - r.width * f, r.y, r.width * f, r.height} : Rect{r.x, r.y, r.width * f, r.height},
                 c, v, idx);
            break;
        case FillMethod::vertical:
            quad(r, m_fillOrigin == 1 ? Rect{r.x, r.max().y - r.height * f, r.width, r.height * f} : Rect{r.x, r.y, r.width, r.height * f},
                 c, v, idx);
            break;
        case FillMethod::radial360:
            // A full turn covers the whole rectangle, so two triangles do instead of a fan.
            if (f >= 1) quad(r, r, c, v, idx);
            else radial(r, f, m_fillOrigin, m_fillClockwise, c, v, idx);
            break;
    }
}

}  // namespace engine::ui
