/*
 * Dragging remembers where the content and the pointer started, and each move places the content
 * at its start plus the pointer's travel, measured in the viewport's local space. Once a frame
 * lateUpdate() either tracks the finger's speed or lets the content coast on it, then calls
 * settle(). Drag moves end in settle() as well: it clamps, compares the content's position and
 * size with the last ones seen, and raises the event on a difference.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* ScrollRect::content() const { return m_content ? &RectTransform::of(*m_content) : nullptr; }

RectTransform& ScrollRect::viewport() const { return RectTransform::of(m_viewport ? *m_viewport : gameObject()); }

// Needs a content, so callers check content() first. The box is the least and greatest of the four
// converted corners, so a rotated content gets the upright box around it.
Rect ScrollRect::contentBounds() const {
    Vec2 corners[4];
    content()->worldCorners(corners);
    RectTransform& view = viewport();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 c : corners) {
        Vec2 p = view.inverseTransformPoint({c, 0}).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content()) return {};
    Rect c = contentBounds(), v = viewport().rect();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // The position is the part of the hidden length lying before the viewport's edge: a
        // content of 300 starting at -50 in a viewport of 100 starting at 0 gives 50 / 200 = 0.25.
        // A content that fits gives 0, which also avoids dividing by zero.
        return cSize > vSize ? clamp01((vMin - cMin) / (cSize - vSize)) : 0.0f;
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

std::pair<bool, bool> ScrollRect::clamp() {
    RectTransform* ct = content();
    if (!ct || m_movementType != MovementType::clamped) return {false, false};
    Rect c = contentBounds(), v = viewport().rect();
    // A content smaller than the viewport counts as viewport-sized, grown around its pivot.
    auto offset = [](float cMin, float cMax, float pivot, float vMin, float vMax) {
        // With a viewport of 0..100, a content at 10..70 and pivot 0, the excess of 40 all goes to
        // the far end: 10..110 is then moved by -10, so the content rests against the near edge.
        float excess = (vMax - vMin) - (cMax - cMin);
        if (excess > 0) {
            cMin -= excess * pivot;
            cMax += excess * (1 - pivot);
        }
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.0f;
    };
    Vec2 d{offset(c.x, c.max().x, ct->pivot().x, v.x, v.max().x),
           offset(c.y, c.max().y, ct->pivot().y, v.y, v.max().y)};
    if (d.x != 0 || d.y != 0) ct->setAnchoredPosition(ct->anchoredPosition() + d);
    return {d.x != 0, d.y != 0};
}

void ScrollRect::settle() {
    RectTransform* ct = content();
    if (!ct) return;
    clamp();
    Vec2 pos = ct->anchoredPosition(), size = ct->size();
    // Compared after clamping, so a drag pushed back to the same place raises nothing. The new
    // values are stored before the event, so a listener calling settle() does not raise it again
    // for the same move.
    if (pos == lastPosition_ && size == lastSize_) return;
    lastPosition_ = pos;
    lastSize_ = size;
    m_onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::start() {
    if (RectTransform* ct = content()) {
        lastPosition_ = ct->anchoredPosition();
        lastSize_ = ct->size();
    }
}

void ScrollRect::lateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        // The finger's speed, smoothed over a few frames so that one jerky frame does not fling the list.
        if (RectTransform* ct = content(); ct && dt > 0) {
            const Vec2 now = (ct->anchoredPosition() - dragFrom_) / dt;
            // A frame of 0.02 s takes in a fifth of the new speed; frames of 0.1 s or longer take
            // all of it.
            const float k = std::min(dt * 10, 1.0f);
            velocity_ = velocity_ + (now - velocity_) * k;
            dragFrom_ = ct->anchoredPosition();
        }
    } else if (m_inertia && (velocity_.x != 0 || velocity_.y != 0)) {
        coast(dt);
    }
    settle();
}

void ScrollRect::coast(float dt) {
    RectTransform* ct = content();
    if (!ct || dt <= 0) return;
    // Raising the rate to dt makes the slowing independent of the frame rate: two steps of half a
    // second keep the same part as one of a second.
    velocity_ = velocity_ * std::pow(m_decelerationRate, dt);
    if (std::abs(velocity_.x) < 1) velocity_.x = 0;
    if (std::abs(velocity_.y) < 1) velocity_.y = 0;
    Vec2 pos = ct->anchoredPosition();
    if (m_horizontal) pos.x += velocity_.x * dt;
    if (m_vertical) pos.y += velocity_.y * dt;
    ct->setAnchoredPosition(pos);
    // Only the axis that met the edge stops; the other coasts on.
    const auto [x, y] = clamp();
    if (x) velocity_.x = 0;
    if (y) velocity_.y = 0;
}

void ScrollRect::onBeginDrag(PointerEvent& e) {
    RectTransform* ct = content();
    if (!ct) return;
    dragging_ = true;
    velocity_ = {};
    startContent_ = ct->anchoredPosition();
    dragFrom_ = startContent_;
    viewport().screenPointToLocal(e.pressPosition, startPointer_);  // the content follows the finger from the press
}

void ScrollRect::onDrag(PointerEvent& e) {
    RectTransform* ct = content();
    if (!ct || !dragging_) return;
    Vec2 local;
    if (!viewport().screenPointToLocal(e.position, local)) return;
    Vec2 d = local - startPointer_;
    // Measured from the drag's start, not the last move, so clamping adds no drift.
    Vec2 pos = startContent_;
    if (m_horizontal) pos.x += d.x;
    if (m_vertical) pos.y += d.y;
    ct->setAnchoredPosition(pos);
    settle();
}

void ScrollRect::onEndDrag(PointerEvent&) {
    dragging_ = false;
    if (!m_inertia) velocity_ = {};
}

}  // namespace engine::ui
