// An on/off control: a tap flips it and raises its value-changed event with the new state; its check
// graphic is shown while on. A component.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Toggle final : public Selectable, public PointerClickHandler {
public:
    bool m_isOn = false;
    Ref<Graphic> m_graphic;
    UiEvent<bool> m_onValueChanged;

    bool isOn() const { return m_isOn; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return m_onValueChanged; }

    void onPointerClick(PointerEvent& e) override;
    void start() override { setIsOnWithoutNotify(m_isOn); }
};

}  // namespace engine::ui
