// A scroll view: a content rectangle dragged inside a viewport (the scroll view's own rectangle unless
// set; put a RectMask on it to clip), horizontally and/or vertically. Clamped movement (1) keeps the
// content covering the viewport; unrestricted (0) lets it go anywhere. The value-changed event carries the
// normalised position (0..1 per axis, 0 at the content's left and bottom) whenever the content moved,
// whether by a drag or by code setting its anchored position or size. With inertia the content coasts on
// after a drag at the speed the finger left it, slowing down by m_decelerationRate (the part of the speed
// kept after one second) until it is below one unit a second, and it stops at the edge of clamped
// movement. Game scroll views that report drag start and end override onBeginDrag and onEndDrag and call
// the base. A component.
#pragma once

#include <utility>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { unrestricted = 0, clamped = 1 };

class ScrollRect : public Component, public DragHandler {
public:
    Ref<GameObject> m_content, m_viewport;
    bool m_horizontal = true, m_vertical = true;
    MovementType m_movementType = MovementType::clamped;
    bool m_inertia = false;
    float m_decelerationRate = 0.135f;
    UiEvent<Vec2> m_onValueChanged;

    RectTransform* content() const;
    RectTransform& viewport() const;
    bool isDragging() const { return dragging_; }
    UiEvent<Vec2>& onValueChanged() { return m_onValueChanged; }
    Vec2 normalizedPosition() const;
    // The content's speed in units a second: the finger's while it drags, the coasting speed after.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    // Ends the coasting where the content stands.
    void stopMovement() { velocity_ = {}; }
    // Moves the content back inside the viewport (clamped movement) and raises the event when it moved.
    void settle();

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void start() override;
    void lateUpdate() override;

private:
    Rect contentBounds() const;  // in the viewport's local space
    // Moves the content back inside the viewport; true on each axis it had to be moved.
    std::pair<bool, bool> clamp();
    void coast(float dt);

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 dragFrom_{};  // the content's position at the drag's last frame
    Vec2 startContent_{}, startPointer_{};
    Vec2 lastPosition_{};
    Vec2 lastSize_{};
};

}  // namespace engine::ui
