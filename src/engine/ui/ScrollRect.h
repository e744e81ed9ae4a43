// A scroll view: a content rectangle dragged inside a viewport (the scroll view's own rectangle unless
// set; put a RectMask on it to clip), horizontally and/or vertically. Clamped movement (1) keeps the
// content covering the viewport; unrestricted (0) lets it go anywhere. The value-changed event carries the
// normalised position (0..1 per axis, 0 at the content's left and bottom) whenever the content moved,
// whether by a drag or by code setting its anchored position or size. Game scroll views that report drag
// start and end override onBeginDrag and onEndDrag and call the base. A component.
#pragma once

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
    UiEvent<Vec2> m_onValueChanged;

    RectTransform* content() const;
    RectTransform& viewport() const;
    bool isDragging() const { return dragging_; }
    UiEvent<Vec2>& onValueChanged() { return m_onValueChanged; }
    Vec2 normalizedPosition() const;
    // Moves the content back inside the viewport (clamped movement) and raises the event when it moved.
    void settle();

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void start() override;
    void lateUpdate() override;

private:
    Rect contentBounds() const;  // in the viewport's local space
    void clamp();

    bool dragging_ = false;
    Vec2 startContent_{}, startPointer_{};
    Vec2 lastPosition_{};
    Vec2 lastSize_{};
};

}  // namespace engine::ui
