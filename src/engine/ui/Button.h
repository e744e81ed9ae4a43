// A control that raises its click event when tapped (pressed and released over it without dragging)
// while interactable. Game buttons that also report press and release override onPointerDown and
// onPointerUp and call the base first. A component.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> m_onClick;

    UiEvent<>& onClick() { return m_onClick; }
    void onPointerClick(PointerEvent& e) override;
};

}  // namespace engine::ui
