// A button that also reports the moment it is pressed and the moment it is released, for press-and-hold
// controls (the crafting and workbench dialogs). The toolkit's press and release handling runs first,
// then the event; both events take no value and may be bound in templates like onClick. A component.
//
//   { "type": "CustomButton", "onPointDown": [ { "target": { "ref": "." }, "method": "startHold" } ] }
//   button->onPointUp.add([owner] { if (auto* v = owner.get()) v->stopHold(); });
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace kro::UI {

class CustomButton : public engine::ui::Button {
public:
    engine::ui::UiEvent<> onPointDown;
    engine::ui::UiEvent<> onPointUp;

    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
};

}  // namespace kro::UI
