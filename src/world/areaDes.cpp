/*
 * Turns the player's first approach into a sliding name tip. The distance test in the update leads
 * to OnAtived, where a one-time flag lets a single approach through to showTip. That builds the
 * tip under the HUD canvas, takes a row from the game controller's floating texts and leaves the
 * rest to a tween sequence, whose last step gives the row back.
 */
#include "world/areaDes.h"

#include "data/Global.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/LayerTypes.h"
#include "world/FloatingTexts.h"
#include "world/GameControl.h"
#include "world/GameHud.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addFlagTrigger<areaDes>(reg, "areaDes")
        .field("des_EN", &areaDes::des_EN)
        .field("dec_CN", &areaDes::dec_CN)
        .field("m_distance", &areaDes::m_distance)
        .field("index", &areaDes::index);
});

namespace {

constexpr float kTipStartX = 585, kTipShownX = 350, kTipEndX = 690;  // HUD units
constexpr float kTipTopY = 65, kTipStep = 30;

}  // namespace

void areaDes::start() {
    RoleDiatnceWithFlagEvent::start();
    isShow = "no";
}

// Its own radius and the map link it was given; a tip needs the HUD, so only a running game tests.
void areaDes::update() {
    auto* gc = GameControl::s_Instance();
    if (!gc || gc->gameState() != Game_State_runing) return;
    testDistance(static_cast<float>(m_distance));
}

void areaDes::OnAtived() {
    RoleDiatnceWithFlagEvent::OnAtived();
    if (isShow == "yes") return;
    // Set before the tip is tried, so an approach that finds no canvas also uses up the one
    // showing.
    isShow = "yes";
    showTip();
}

void areaDes::showTip() {
    auto* gc = GameControl::s_Instance();
    GameHud* hud = gc ? gc->hud() : nullptr;
    engine::GameObject* canvas = hud ? hud->canvasObject() : nullptr;
    if (!canvas) return;
    engine::GameObject* tip = engine().instantiate("Prefabs/findAreaTip", canvas);
    if (!tip) return;
    tip->transform().setLocalScale({1, 1, 1});
    // Taken only once the tip exists, so the early returns above hold no row. Row 0 stands at y
    // 65, row 2 at 65 - 30 * 2 = 5.
    const int32_t row = gc->floating().takeAreaTipRow();
    tip->transform().setLocalPosition({kTipStartX, kTipTopY - kTipStep * static_cast<float>(row), 0});
    if (auto* name = tip->find("name"))
        if (auto* text = name->getComponent<engine::ui::Text>())
            text->setText(kro::Global::m_curLanguage == kro::res_Location_ch ? dec_CN : des_EN);
    engine::Ref<engine::GameObject> shown(tip);
    // The middle move goes to the x the tip already has, which makes it the 2 s hold; the whole
    // run takes 1 + 2 + 1 = 4 s.
    engine::tween::sequence()
        .append(engine::tween::localMoveX(*tip, kTipShownX, 1))
        .append(engine::tween::localMoveX(*tip, kTipShownX, 2))
        .append(engine::tween::localMoveX(*tip, kTipEndX, 1))
        .appendCallback([shown] {
            // The row is released whether or not the tip still exists, and the controller is
            // looked up anew because it may have gone in the meantime.
            if (auto* c = GameControl::s_Instance()) c->floating().releaseAreaTipRow();
            if (auto* t = shown.get()) t->engine().destroy(t);
        })
        .target(*tip);
}
