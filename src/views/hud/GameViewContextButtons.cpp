// The HUD's context buttons as the world switches them: the change-map button and the entrance choice,
// the workbench and collect buttons, the talk button, UI nodes, and the world map on leaving.
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"

namespace {

// Switches HUD buttons and panels on and off at the world's request, and fills the map-choice
// panel with the caller's callbacks before it pops up. The widgets are held by references that may
// be empty, so a missing one is skipped. resetContextButtons runs the hiding paths of several of
// these methods in one go, without a click sound. The last two methods play the click themselves
// and then hand over to the dialog manager or to GameControl, which make the actual change.
constexpr int32_t kNoChangeMapTask = 2;  // the main task during which the change-map button stays as it is

void show(engine::ui::Button* button, bool visible) {
    if (button) button->gameObject().setActive(visible);
}

engine::ui::Button* childButton(engine::GameObject* panel, const char* name) {
    engine::GameObject* o = panel ? panel->find(name) : nullptr;
    return o ? o->getComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

// During the main task named above nothing is touched, picture and click state included. Otherwise
// visiable decides whether the button is seen, while isShowStopEnter makes it unclickable and
// gives it the other picture, so a blocked entrance can still be shown.
void GameView::changeMapBtnVisiable(bool visiable, bool isShowStopEnter) {
    if (PlayerData::getCurMainTask() == kNoChangeMapTask) return;
    auto* button = m_changeMapBtn.get();
    if (!button) return;
    button->gameObject().setActive(visiable);
    button->setInteractable(!isShowStopEnter);
    if (auto* image = dynamic_cast<engine::ui::Image*>(button->targetGraphic()))
        image->setSprite(
            engine::Sprite::load(isShowStopEnter ? "ui/common/battle/battle_bg_20" : "ui/common/battle/battle_bg_28"));
}

void GameView::showMapEntanceSwitch(const std::string& mpname, kro::Callback<> uatarget, kro::Callback<> uabigmap) {
    engine::GameObject* panel = m_EntranceSwitchPanel.get();
    if (!panel || !panel->parent()) return;
    // The parent is what gets shown and hidden, while the panel itself is only scaled; a panel
    // without a parent therefore ends the method above.
    panel->parent()->setActive(true);
    engine::ui::Button* go = childButton(panel, "btn_taret");
    engine::ui::Button* worldMap = childButton(panel, "btn_ddt");
    engine::Ref<GameView> owner(this);
    // The closure goes through a Ref and checks it, so a click that comes after the HUD is gone
    // does nothing.
    auto close = [owner] {
        if (auto* v = owner.get()) v->closeEntranceSwitch(true);
    };
    if (go) {
        if (auto* text = go->gameObject().find("Text"))
            if (auto* t = text->getComponent<engine::ui::Text>()) t->setText(mpname);
        // Listeners of an earlier showing go first; otherwise one click would run the previous
        // caller's callback as well.
        go->onClick().removeAll();
        go->onClick().add([uatarget] { uatarget(); });
        go->onClick().add(close);
    }
    if (worldMap) {
        worldMap->onClick().removeAll();
        worldMap->onClick().add([uabigmap] { uabigmap(); });
        worldMap->onClick().add(close);
    }
    // Zero in x and y is the start of the pop: the tween grows the panel to 1 in half a second,
    // and outBack carries it slightly past that before it settles.
    panel->transform().setLocalScale({0, 0, 1});
    engine::tween::scale(*panel, 1, 0.5f).ease(engine::Ease::outBack);
}

void GameView::closeEntranceSwitch(bool withSound) {
    engine::GameObject* panel = m_EntranceSwitchPanel.get();
    if (!panel || !panel->parent()) return;
    if (withSound) kro::AudioManager::playAudio("au_Click");
    for (const char* name : {"btn_taret", "btn_ddt"})
        if (auto* button = childButton(panel, name)) button->onClick().removeAll();
    panel->parent()->setActive(false);
}

// Type and icon count only when isactive is true. Hiding leaves the last type and picture in
// place, which is why resetContextButtons can pass a null icon without blanking the button.
void GameView::WorckBenchActiveChanged(int32_t type, bool isactive, engine::SpritePtr icon) {
    if (isactive) {
        m_curActivedControlBench = type;
        if (auto* button = m_workBenctBtn.get())
            if (auto* image = dynamic_cast<engine::ui::Image*>(button->targetGraphic()))
                image->setSprite(std::move(icon));
    }
    show(m_workBenctBtn.get(), isactive);
    show(m_workBenctBtnBg.get(), isactive);
}

void GameView::setCollectHandVisiable(bool visiable, bool increable) {
    show(m_btnCollectHnad.get(), visiable);
    show(m_btnCollectHnadBG.get(), visiable);
    // increable picks only the tint; nothing here changes whether the button can be clicked.
    if (auto* button = m_btnCollectHnad.get())
        if (auto* image = dynamic_cast<engine::ui::Image*>(button->targetGraphic()))
            image->setColor(increable ? button->m_normalColor : button->m_disabledColor);
}

void GameView::setUINodeEnable(const std::string& name, bool enable) {
    if (engine::GameObject* node = gameObject().findDeep(name)) node->setActive(enable);
}

// Hiding also drops the listeners, so whoever shows the button next has to add its own again.
void GameView::disCinemaBtn() {
    auto* button = m_btnCinema.get();
    if (!button) return;
    button->gameObject().setActive(false);
    button->onClick().removeAll();
}

void GameView::resetContextButtons() {
    WorckBenchActiveChanged(m_curActivedControlBench, false, nullptr);
    setCollectHandVisiable(false, false);
    disCinemaBtn();
    closeEntranceSwitch(false);
    show(m_btnTeamHouse.get(), false);
    if (auto* panel = m_teamPancel.get()) panel->setActive(false);
}

void GameView::showBigMap() {
    kro::AudioManager::playAudio("au_Click");
    // The dialog is named first, because the LoadDialg call that follows carries no name of its
    // own.
    kro::UI::UIManager::setNextDialg(kro::UI::ui_view_dialg_BigMap);
    kro::UI::UIManager::LoadDialg(nullptr);
}

// The expedition page comes with the world map; until then leaving home goes on at once, with the task
// goods, as going from the page does.
void GameView::showPickUpView() {
    kro::AudioManager::playAudio("au_Click");
    // The goods are settled before the switch starts, and even when there is no GameControl to
    // make it.
    PlayerData::removeStorehouseToBagData();
    if (auto* gc = GameControl::s_Instance()) gc->toNextMap();
}
