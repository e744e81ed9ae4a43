/*
 * Makes the button and its two events available to templates, and raises each event from the
 * matching pointer override.
 */
#include "framework/CustomButton.h"

#include "engine/ui/WidgetFields.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::core, [](engine::ComponentRegistry& reg) {
    using kro::UI::CustomButton;
    engine::ui::addButton<CustomButton>(reg, "CustomButton")
        .field("onPointDown", &CustomButton::onPointDown)
        .field("onPointUp", &CustomButton::onPointUp);
});

namespace kro::UI {

void CustomButton::onPointerDown(engine::ui::PointerEvent& e) {
    // The base goes first, so listeners meet a button that has already handled the press.
    Button::onPointerDown(e);
    onPointDown.invoke();
}

void CustomButton::onPointerUp(engine::ui::PointerEvent& e) {
    Button::onPointerUp(e);
    onPointUp.invoke();
}

}  // namespace kro::UI
