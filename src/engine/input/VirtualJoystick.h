// An on-screen stick: pressed inside its rectangle, it raises move-start; while held, move with the
// direction from its centre (length up to 1 at the radius, in pixels) every frame the direction is not
// zero; when lifted, move-end. A lift over its cancel area raises cancel first, then move-end. With
// endMoveAtCentre set, bringing the thumb back to the centre also raises move-end (and moving off it
// again move-start). Disabling a held stick ends its move. The keyboard stand-in (W/A/S/D or the arrows)
// drives a stick that has it switched on while no finger holds it. Two sticks work at once, each with its
// own finger. A component on a UI object; the thumb object, when set, follows the finger.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class VirtualJoystick final : public Component,
                              public ui::PointerDownHandler,
                              public ui::PointerUpHandler,
                              public ui::DragHandler {
public:
    float m_radius = 80;  // pixels
    Ref<GameObject> m_thumb;
    Ref<GameObject> m_cancelArea;
    bool m_endMoveAtCentre = true;
    bool m_keyboardStandIn = false;

    ui::UiEvent<> m_onMoveStart, m_onMoveEnd, m_onCancel;
    ui::UiEvent<Vec2> m_onMove;

    ui::UiEvent<>& onMoveStart() { return m_onMoveStart; }
    ui::UiEvent<Vec2>& onMove() { return m_onMove; }
    ui::UiEvent<>& onMoveEnd() { return m_onMoveEnd; }
    ui::UiEvent<>& onCancel() { return m_onCancel; }

    bool isTouched() const { return touched_; }
    Vec2 direction() const { return direction_; }
    // Where the finger last left the stick (screen pixels).
    Vec2 lastReleasePoint() const { return releasePoint_; }
    bool endMoveAtCentre() const { return m_endMoveAtCentre; }
    void setEndMoveAtCentre(bool on) { m_endMoveAtCentre = on; }
    // The stick's centre on the screen.
    Vec2 centre() const;

    void onPointerDown(ui::PointerEvent& e) override;
    void onDrag(ui::PointerEvent& e) override;
    void onPointerUp(ui::PointerEvent& e) override;
    void update() override;
    void onDisable() override;

private:
    void aim(Vec2 screen);
    void end(bool overCancel);
    void placeThumb();
    void startMove();

    bool touched_ = false, moving_ = false, byKeyboard_ = false, leftCentre_ = false;
    int pointer_ = -1;
    Vec2 direction_{}, releasePoint_{};
};

}  // namespace engine
