// A pointer (touch or mouse) event of the UI, and the interfaces a component implements to receive
// them. The event system sends each event to the topmost graphic under the pointer (across canvases by
// sorting order), then up its parents to the first object with a component that implements the
// interface, and to every such component of that object (a list and its scroll view on one object both
// follow a drag): down and up go to the object pressed, click when the pointer is lifted over the object
// it pressed without dragging, and the drag events to the first drag handler above the press once the
// pointer has moved 10 pixels.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class GameObject;

namespace ui {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{};       // screen pixels, bottom left origin
    Vec2 pressPosition{};  // where this pointer went down
    Vec2 delta{};          // moved since the last event
    const Camera* camera = nullptr;  // null: screen canvases need none
    Ref<GameObject> pressed;         // the object that received the down event
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(PointerEvent&) {}
    virtual void onDrag(PointerEvent& e) = 0;
    virtual void onEndDrag(PointerEvent&) {}
};

}  // namespace ui
}  // namespace engine
