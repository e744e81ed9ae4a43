// Base of the controls a player presses: whether it is interactable, and the tint of its target graphic
// (normal, pressed while held, disabled when not interactable). The highlighted colour is one its owner
// gives the graphic to mark a pick that stays (a chosen answer); the control itself never applies it.
// Subclasses that override the press and
// release handlers call these first. A component; the target graphic defaults to the graphic on the same
// object.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"

namespace engine::ui {

class Graphic;

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    Color m_normalColor = Color::white();
    Color m_pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Color m_highlightedColor{0.96f, 0.96f, 0.96f, 1};

    bool interactable() const { return m_interactable; }
    void setInteractable(bool on);
    bool isPressed() const { return pressed_; }
    Graphic* targetGraphic() const { return m_targetGraphic.get(); }

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

protected:
    // Interactable, enabled and on an active object.
    bool usable() const { return m_interactable && isActiveAndEnabled(); }
    void applyTint();

private:
    bool pressed_ = false;
};

}  // namespace engine::ui
