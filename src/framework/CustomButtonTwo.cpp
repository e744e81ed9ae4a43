/*
 * Makes the toggle available to templates and uses the displayed sprite as its state: anything but
 * the walking sprite triggers a reset.
 */
#include "framework/CustomButtonTwo.h"

#include "engine/ui/Image.h"
#include "engine/ui/WidgetFields.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::core, [](engine::ComponentRegistry& reg) {
    using engine::ui::asMemberOf;
    using kro::UI::CustomButton;
    using kro::UI::CustomButtonTwo;
    // The events are inherited, so their member pointers belong to CustomButton and are retyped
    // for this builder.
    engine::ui::addButton<CustomButtonTwo>(reg, "CustomButtonTwo")
        .field("onPointDown", asMemberOf<CustomButtonTwo>(&CustomButton::onPointDown))
        .field("onPointUp", asMemberOf<CustomButtonTwo>(&CustomButton::onPointUp));
});

namespace kro::UI {

void CustomButtonTwo::onEnable() {
    CustomButton::onEnable();
    Hud* hud = s_findHud ? s_findHud() : nullptr;
    auto* image = dynamic_cast<engine::ui::Image*>(targetGraphic());
    if (!hud || !image || !image->sprite()) return;
    engine::SpritePtr walk = hud->walkStateImg();
    // Already walking, so the HUD is not reset again.
    if (image->sprite() == walk) return;
    image->setSprite(std::move(walk));
    hud->resetRunOrWalk();
}

}  // namespace kro::UI
