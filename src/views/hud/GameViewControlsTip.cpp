// The HUD's one-time tip of the desktop's controls.
#include "data/Global.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/DesktopControls.h"
#include "views/hud/GameView.h"

namespace {

// Puts up the controls text the first time it is due, then fades picture and text together and
// switches the tip off.
constexpr float kFadeSeconds = 1;

}  // namespace

void GameView::showControlsOnce() {
    engine::GameObject* tip = gameObject().find("Canvas/controls_tip");
    // firstShow is asked last, so it is not called where there is no tip to show.
    if (!tip || !kro::DesktopControls::kShown || !kro::DesktopControls::firstShow()) return;
    engine::GameObject* label = tip->find("Text");
    auto* text = label ? label->getComponent<engine::ui::Text>() : nullptr;
    if (text) text->setText(kro::DesktopControls::text(kro::Global::isChinese()));
    tip->setActive(true);
    engine::Ref<engine::GameObject> ref(tip);
    // Only the picture's fade switches the tip off. Both run on unscaled time, so a stopped game
    // does not hold them up.
    if (auto* image = tip->getComponent<engine::ui::Image>())
        engine::tween::fade(*image, 0, kFadeSeconds).delay(kControlsTipSeconds).unscaled(true).onComplete([ref] {
            if (auto* o = ref.get()) o->setActive(false);
        });
    if (text) engine::tween::fade(*text, 0, kFadeSeconds).delay(kControlsTipSeconds).unscaled(true);
}
