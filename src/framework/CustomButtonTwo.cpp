#include "framework/CustomButtonTwo.h"

#include "engine/ui/Image.h"

namespace kro::UI {

void CustomButtonTwo::onEnable() {
    CustomButton::onEnable();
    Hud* hud = s_findHud ? s_findHud() : nullptr;
    auto* image = dynamic_cast<engine::ui::Image*>(targetGraphic());
    if (!hud || !image || !image->sprite()) return;
    engine::SpritePtr walk = hud->walkStateImg();
    if (image->sprite() == walk) return;
    image->setSprite(std::move(walk));
    hud->resetRunOrWalk();
}

}  // namespace kro::UI
