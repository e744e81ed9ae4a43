#include "framework/CustomButton.h"

namespace kro::UI {

void CustomButton::onPointerDown(engine::ui::PointerEvent& e) {
    Button::onPointerDown(e);
    onPointDown.invoke();
}

void CustomButton::onPointerUp(engine::ui::PointerEvent& e) {
    Button::onPointerUp(e);
    onPointUp.invoke();
}

}  // namespace kro::UI
