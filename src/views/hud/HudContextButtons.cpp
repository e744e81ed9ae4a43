/*
 * Shows and hides the HUD's context buttons and small panels and handles their clicks, mostly by
 * opening a dialog through UIManager. The game calls a show or changed method, which sets widgets
 * held in m_w; the later click arrives as a named message registered in answer() or through a
 * listener put on the button here. The bench remembered when the player enters its range decides
 * what the workbench click opens. Widgets are tested for null before use, so a missing one just
 * makes its step do nothing. The entrance and fishing callbacks hold a Ref to GameView and test it
 * when they run.
 */
#include "views/hud/HudContextButtons.h"

#include <string>

#include "data/CodeTexts.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "services/talkingDataSdk.h"
#include "state/PlayerData.h"
#include "story/composeTeachView.h"
#include "views/hud/GameView.h"
#include "views/hud/HudWidgets.h"
#include "views/hud/bigMap.h"
#include "views/inventory/StoreHouse.h"
#include "views/trade/ComposView.h"
#include "views/trade/WorkBnechBuildView.h"
#include "world/GameControl.h"
#include "world/Stamina.h"

using kro::UI::UIManager;

namespace {

constexpr int32_t kMainTaskOfTheTutorialExit = 2;  // the change-map button is the tutorial's then
constexpr int32_t kWorkbenchTask = 3;              // opens the workbenches and the mini map
constexpr int32_t kWorkbenchCinema = 12;
constexpr float kBiteSeconds = 2;

// Null in gives null out, so callers can pass a widget ref straight in and test only the image.
engine::ui::Image* imageOf(engine::ui::Button* button) {
    return button ? button->gameObject().getComponent<engine::ui::Image>() : nullptr;
}

void showButton(engine::ui::Button* button, bool show) {
    if (button) button->gameObject().setActive(show);
}

// Makes listener the only click listener of button.
void onlyListener(engine::ui::Button* button, kro::Callback<> listener) {
    if (!button) return;
    button->onClick().removeAll();
    button->onClick().add([listener] { listener(); });
}

}  // namespace

// Binds message names to handlers. The lambdas capture this, so the object has to live as long as
// m_hud can still deliver these messages.
void HudContextButtons::answer() {
    m_hud.onMessage("keyChangeMap", [this] { keyChangeMap(); });
    m_hud.onMessage("keyDisMapEntranceSwitch", [this] { keyDisMapEntranceSwitch(); });
    m_hud.onMessage("keyWorkBenchClicked", [this] { keyWorkBenchClicked(); });
    m_hud.onMessage("keySleepBtnClicked", [this] { keySleepBtnClicked(); });
    m_hud.onMessage("keyCollect", [this] { keyCollect(); });
    m_hud.onMessage("keyMinMap", [this] { keyMinMap(); });
    m_hud.onMessage("showMainShop", [this] { showMainShop(); });
    m_hud.onMessage("CloseTeamerPancel", [this] { CloseTeamerPancel(); });
}

void HudContextButtons::SaveBtnActiveChanged(bool isactive) {
    if (auto* button = m_w.m_saveSleep.get()) button->setActive(isactive);
}

void HudContextButtons::changeMapBtnVisiable(bool visiable, bool isShowStopEnter) {
    // While the main task is 2 both showing and hiding are ignored, so a trigger can't disturb the
    // state the tutorial gave the button.
    if (PlayerData::getCurMainTask() == kMainTaskOfTheTutorialExit) return;
    auto* button = m_w.m_changeMapBtn.get();
    if (!button) return;
    button->gameObject().setActive(visiable);
    // A locked entrance keeps its button on screen but dead to clicks: (true, true) shows the
    // locked sprite, (true, false) the open one that can be pressed.
    button->setInteractable(!isShowStopEnter);
    if (auto* image = imageOf(button))
        image->setSprite(engine::Sprite::load(isShowStopEnter ? GameView::kMapLocked : GameView::kMapOpen));
}

void HudContextButtons::showMapEntanceSwitch(const std::string& mpname, kro::Callback<> uatarget,
                                             kro::Callback<> uabigmap) {
    engine::GameObject* panel = m_w.m_EntranceSwitchPanel.get();
    if (!panel) return;
    // Closing hides the panel's parent, not the panel itself, so the parent is what has to be
    // switched on again here.
    if (engine::GameObject* holder = panel->parent()) holder->setActive(true);
    // Both buttons are looked up together and kept; the search is repeated only while the first
    // ref is empty.
    if (!m_entranceMapBtn) {
        m_entranceMapBtn.reset(GameView::child<engine::ui::Button>(panel, "btn_taret"));
        m_entanceBigMapbtn.reset(GameView::child<engine::ui::Button>(panel, "btn_ddt"));
    }
    if (auto* caption =
            m_entranceMapBtn ? GameView::child<engine::ui::Text>(&m_entranceMapBtn->gameObject(), "Text") : nullptr)
        caption->setText(mpname);
    // The listeners may run after the HUD is gone, so they hold a Ref and look the view up at
    // click time.
    engine::Ref<GameView> owner(&m_hud);
    auto close = [owner] {
        if (auto* view = owner.get()) view->keyDisMapEntranceSwitch();
    };
    // Each button gets its own action first and the shared close after it. Old listeners are
    // removed beforehand, otherwise a second entrance would also run the action of the first. The
    // init capture copies the callback out of the loop's binding, which ends with the iteration.
    for (auto [button, action] :
         {std::pair{m_entranceMapBtn.get(), uatarget}, std::pair{m_entanceBigMapbtn.get(), uabigmap}}) {
        if (!button) continue;
        button->onClick().removeAll();
        button->onClick().add([action = action] { action(); });
        button->onClick().add(close);
    }
    // Starts from zero width and height so that the panel pops up to full size in half a second,
    // overshooting slightly through outBack.
    panel->transform().setLocalScale({0, 0, 1});
    engine::tween::scale(*panel, 1, 0.5f).ease(engine::Ease::outBack);
}

void HudContextButtons::keyDisMapEntranceSwitch() { closeEntranceSwitch(true); }

// The click sound is optional because resetContextButtons also closes the panel without any click
// by the player.
void HudContextButtons::closeEntranceSwitch(bool withSound) {
    if (withSound) kro::AudioManager::playAudio("au_Click");
    for (auto* button : {m_entranceMapBtn.get(), m_entanceBigMapbtn.get()})
        if (button) button->onClick().removeAll();
    engine::GameObject* panel = m_w.m_EntranceSwitchPanel.get();
    if (engine::GameObject* holder = panel ? panel->parent() : nullptr) holder->setActive(false);
}

void HudContextButtons::keyChangeMap() {
    kro::AudioManager::playAudio("au_Click");
    // Past the sound this matters only during the change-map lesson: it must be running, not yet
    // complete, and have its panel up. The first panel is then removed and the second step follows
    // by name after half a second.
    if (!kro::Global::m_isInTeach || PlayerData::isTeachComplete(kro::teachIdx_changemap) || !m_hud.teachPanel())
        return;
    m_hud.removeTeachPanel();
    m_hud.invoke("showChangemapTeachTwo", 0.5f);
}

void HudContextButtons::WorckBenchActiveChanged(ControlBench_type type, bool isactive, engine::SpritePtr icon) {
    // Type and icon count only on entering. On leaving, the button hides but the bench stays
    // remembered, so activeBench() still returns the last one entered.
    if (isactive) {
        m_curActivedControlBench = type;
        if (auto* image = imageOf(m_w.m_workBenctBtn.get())) image->setSprite(std::move(icon));
    }
    showButton(m_w.m_workBenctBtn.get(), isactive);
    if (auto* bg = m_w.m_workBenctBtnBg.get()) bg->setActive(isactive);
}

void HudContextButtons::keyWorkBenchClicked() {
    kro::AudioManager::playAudio("au_Click");
    auto* gc = GameControl::s_Instance();
    // Until task 3 is complete the click plays cinema 12 and never reaches the bench dialogs.
    if (!PlayerData::isTaskComplete(kWorkbenchTask)) {
        if (gc) gc->showCinema(kWorkbenchCinema);
        return;
    }
    // A local copy, because the exit listener below runs later, when the member may already name
    // another bench.
    const ControlBench_type bench = m_curActivedControlBench;
    if (bench == ControlBench_type_none) return;
    // A negative level means not built yet, and 0 is a bench that has just been built.
    if (PlayerData::getWorkBenchLevel(bench) < 0) {
        auto* build =
            dynamic_cast<WorkBnechBuildView*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_ctlBenchBuildView, nullptr));
        if (!build) return;
        build->setType(bench);
        // A bench built just now opens its crafting lesson.
        build->addExitListener([bench](kro::UI::BaseUI*) {
            // The listener is added only when the level was below 0, so finding 0 on exit means
            // the bench was built in this dialog. Leaving without building keeps the level
            // negative and opens no lesson.
            if (PlayerData::getWorkBenchLevel(bench) != 0) return;
            engine::log::info("bench {} is built: its crafting lesson opens", static_cast<int32_t>(bench));
            if (auto* lesson = dynamic_cast<composeTeachView*>(
                    UIManager::LoadDialg(kro::UI::ui_view_dialog_ComposeTeachView, nullptr)))
                lesson->m_curShowIdx = bench;
        });
        return;
    }
    if (auto* crafting = dynamic_cast<ComposView*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_compositeView, nullptr)))
        crafting->setBench(bench);
    // Opening the crafting dialog takes down the lesson panel while the crafting lesson is still
    // open; the lesson is not marked complete here.
    if (!PlayerData::isTeachComplete(kro::teachIdx_hecheng) && m_hud.teachPanel()) m_hud.removeTeachPanel();
}

// The rule is the model's (Stamina::restRefusal); the button only asks.
void HudContextButtons::keySleepBtnClicked() {
    // An empty answer means resting is allowed; any other text is the reason and goes to the
    // player as it stands.
    if (const std::string why = Stamina::restRefusal(); !why.empty()) {
        m_hud.showDefaultToast(why);
        return;
    }
    UIManager::LoadDialg(kro::UI::ui_view_dialog_sleepView, nullptr);
}

void HudContextButtons::setCollectHandVisiable(bool visiable, bool increable) {
    auto* button = m_w.m_btnCollectHnad.get();
    showButton(button, visiable);
    if (auto* bg = m_w.m_btnCollectHnadBG.get()) bg->setActive(visiable);
    // increable only picks the tint; the button stays clickable in either colour. A non-null image
    // implies a non-null button, so reading its colours here needs no further test.
    if (auto* image = imageOf(button)) image->setColor(increable ? button->m_normalColor : button->m_disabledColor);
}

// A null icon brings back the default collect icon, so callers can reset the button without
// knowing its path.
void HudContextButtons::setCollectIcon(engine::SpritePtr icon) {
    if (auto* image = imageOf(m_w.m_btnCollectHnad.get()))
        image->setSprite(icon ? std::move(icon) : engine::Sprite::load(GameView::kCollectIcon));
}

// Letting go of a held move stick breaks the gathering off.
void HudContextButtons::keyCollect() {
    kro::AudioManager::playAudio("au_Click");
    GameView::releaseStick(m_w.m_moveStick.get());
}

// A new bite always gets the whole window: a ring still draining is stopped, not completed, so its
// completion never hides the new ring or misses the new bite.
void HudContextButtons::showFishCountDown(engine::Vec3 pos) {
    engine::GameObject* ring = m_w.m_fishCountDown.get();
    if (!ring) return;
    if (auto* cam = engine::Camera::main()) {
        // The ring lives on the screen, so the world position is projected and its depth dropped.
        // Without a main camera it stays where it was.
        const engine::Vec3 screen = cam->worldToScreenPoint(pos);
        ring->transform().setPosition({screen.x, screen.y, 0});
    }
    ring->setActive(true);
    auto* fill = GameView::child<engine::ui::Image>(ring, "njd");
    if (!fill) return;
    // The old drain has to be stopped before the refill, or two tweens would pull the same fill
    // amount.
    engine::tween::kill(*fill);
    fill->setFillAmount(1);
    engine::Ref<GameView> owner(&m_hud);
    // Only a drain that runs its full 2 seconds gets here: the ring hides and the controller's
    // fish time count is reset.
    engine::tween::fillAmount(*fill, 0, kBiteSeconds).onComplete([owner] {
        auto* view = owner.get();
        if (!view) return;
        view->hideFishCountDown();
        if (auto* gc = GameControl::s_Instance()) gc->resetFishTimeCount();
    });
}

// Stops the drain without completing it, so hiding early does not reset the controller's fish time
// count. The fill goes back to 1 for the next bite.
void HudContextButtons::hideFishCountDown() {
    engine::GameObject* ring = m_w.m_fishCountDown.get();
    if (!ring) return;
    if (auto* fill = GameView::child<engine::ui::Image>(ring, "njd")) {
        engine::tween::kill(*fill);
        fill->setFillAmount(1);
    }
    ring->setActive(false);
}

// The new callback replaces the former one, so one click starts only the latest talk.
void HudContextButtons::addCinemaClickListener(kro::Callback<> callback) {
    showButton(m_w.m_btnCinema.get(), true);
    onlyListener(m_w.m_btnCinema.get(), std::move(callback));
}

void HudContextButtons::disCinemaBtn() {
    if (auto* button = m_w.m_btnCinema.get()) {
        button->gameObject().setActive(false);
        button->onClick().removeAll();
    }
}

// A name that is not found under the HUD is ignored.
void HudContextButtons::setUINodeEnable(const std::string& name, bool enable) {
    if (engine::Transform* node = kro::UI::BaseUI::Find(&m_hud.transform(), name, true))
        node->gameObject().setActive(enable);
}

// Uses the same methods as the triggers, so listeners and tweens are cleaned up along with the
// visibility. The bench passed in is its own current value, which leaves the remembered one
// unchanged.
void HudContextButtons::resetContextButtons() {
    WorckBenchActiveChanged(m_curActivedControlBench, false, nullptr);
    setCollectHandVisiable(false, false);
    disCinemaBtn();
    closeEntranceSwitch(false);
    hideFishCountDown();
    showButton(m_w.m_btnTeamHouse.get(), false);
    CloseTeamerPancel();
}

// One panel serves two needs: with isHp it offers btn_trea and disHP, otherwise btn_give and
// disPower. The exit button shows in both.
void HudContextButtons::showTeamerState(bool isHp) {
    engine::GameObject* panel = m_w.m_teamPancel.get();
    if (!panel) return;
    panel->setActive(true);
    GameView::showChild(panel, "btn_trea", isHp);
    GameView::showChild(panel, "btn_exit", true);
    GameView::showChild(panel, "btn_give", !isHp);
    GameView::showChild(panel, "disHP", isHp);
    GameView::showChild(panel, "disPower", !isHp);
}

void HudContextButtons::CloseTeamerPancel() {
    if (auto* panel = m_w.m_teamPancel.get()) panel->setActive(false);
}

// The bag and head buttons act as a pair, and this and setBagBtnShowStoreHouse undo each other by
// replacing the only listener. The clicks go to GameView's methods, not directly to the ones here.
void HudContextButtons::setBagBtnShowBag() {
    for (auto* button : {m_w.m_btnBag.get(), m_w.m_headBut.get()}) onlyListener(button, {&m_hud, &GameView::keyBag});
}

void HudContextButtons::setBagBtnShowStoreHouse() {
    for (auto* button : {m_w.m_btnBag.get(), m_w.m_headBut.get()})
        onlyListener(button, {&m_hud, &GameView::keyStoreHouse});
}

void HudContextButtons::keyBag() {
    // During a quick return home the bag button only breaks the return off.
    if (m_hud.returnCanBreak()) {
        m_hud.stopReturnHome();
        return;
    }
    kro::AudioManager::playAudio("au_Warehouse");
    // Whatever lesson panel is up comes down, without asking which lesson it belongs to.
    if (m_hud.teachPanel()) m_hud.removeTeachPanel();
    UIManager::LoadDialg(kro::UI::ui_view_dialg_bag, nullptr);
}

void HudContextButtons::keyStoreHouse() {
    kro::AudioManager::playAudio("au_Warehouse");
    if (auto* store = dynamic_cast<StoreHouse*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_storehouse, nullptr)))
        store->m_isRole = true;
}

void HudContextButtons::keyMinMap() {
    // Before task 3 the click only brings the toast: no sound, no click report, and the lesson
    // panel stays.
    if (!PlayerData::isTaskComplete(kWorkbenchTask)) {
        m_hud.showDefaultToast(kro::Common::CodeTexts::get(kro::Common::CodeText::mapNotUnlocked));
        return;
    }
    kro::AudioManager::playAudio("au_Click");
    if (auto* td = talkingDataSdk::_instance()) td->smallmapClick();
    if (!PlayerData::isTeachComplete(kro::teachIdx_minmap) && m_hud.teachPanel()) m_hud.removeTeachPanel();
}

void HudContextButtons::showBigMap() {
    kro::AudioManager::playAudio("au_Click");
    UIManager::LoadDialg(kro::UI::ui_view_dialg_BigMap, nullptr);
}

// Leaving home: the world map opens on its expedition page for the map the controller holds.
void HudContextButtons::showPickUpView() {
    kro::AudioManager::playAudio("au_Click");
    // The flag is set on the dialog after LoadDialg has returned it; if the result is not a
    // bigMap, nothing is set.
    if (auto* map = dynamic_cast<bigMap*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_BigMap, nullptr)))
        map->toPickup = true;
}

void HudContextButtons::showMainShop() {
    // The check comes first, so a refused click is neither reported nor heard.
    if (GameView::onBoatOrTutorialMap()) return;
    if (auto* td = talkingDataSdk::_instance()) td->shopClick();
    kro::AudioManager::playAudio("au_Click");
    UIManager::LoadDialg(kro::UI::ui_view_view_mainShopView, nullptr);
}

void HudContextButtons::showTeamHouseButton(bool show) {
    if (auto* button = m_w.m_btnTeamHouse.get()) button->gameObject().setActive(show);
}

void HudContextButtons::showTeammateButton(bool show) {
    if (auto* button = m_w.m_btnTeamMate.get()) button->gameObject().setActive(show);
}
