// The HUD's context buttons, which the world's triggers switch on and off: change map with its entrance
// choice, workbench, rest, collect with the fishing bite ring, talk, the teammate panel, and the bag,
// storehouse, world map, mini-map and shop buttons that open their dialogs.
#include <string>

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
#include "views/hud/bigMap.h"
#include "views/inventory/StoreHouse.h"
#include "views/trade/ComposView.h"
#include "views/trade/WorkBnechBuildView.h"
#include "world/GameControl.h"

using kro::UI::UIManager;

namespace {

constexpr int32_t kMainTaskOfTheTutorialExit = 2;  // the change-map button is the tutorial's then
constexpr int32_t kWorkbenchTask = 3;              // opens the workbenches and the mini map
constexpr int32_t kWorkbenchCinema = 12;
constexpr int32_t kCraftingLesson = 5;
constexpr int32_t kChangeMapLesson = 8;
constexpr int32_t kMiniMapLesson = 10;
// Compared with a strict less-than in keySleepBtnClicked, so a power of exactly 70 is enough to
// rest.
constexpr float kRestPower = 70;
constexpr int64_t kRestGapSeconds = 36000;  // 10 game hours between rests, plus the last rest's hours
constexpr float kBiteSeconds = 2;

// Gives null for a null button as well as for one without an image, so callers can pass a widget
// the template may lack and test the result once.
engine::ui::Image* imageOf(engine::ui::Button* button) {
    return button ? button->gameObject().getComponent<engine::ui::Image>() : nullptr;
}

void showButton(engine::ui::Button* button, bool show) {
    if (button) button->gameObject().setActive(show);
}

// Makes listener the only click listener of button.
void onlyListener(engine::ui::Button* button, kro::Callback<> listener) {
    if (!button) return;
    // Clearing first keeps repeated calls from stacking listeners. When the bag button changes
    // over to the storehouse, a tap must not run both handlers.
    button->onClick().removeAll();
    button->onClick().add([listener] { listener(); });
}

}  // namespace

// Ties the handler names the template's buttons send to this class's methods, so a string here has
// to match the template. keyBag and keyStoreHouse are not among them: setBagBtnShowBag and
// setBagBtnShowStoreHouse hang one or the other on the buttons directly.
void GameView::answerContextButtons() {
    onMessage("keyChangeMap", [this] { keyChangeMap(); });
    onMessage("keyDisMapEntranceSwitch", [this] { keyDisMapEntranceSwitch(); });
    onMessage("keyWorkBenchClicked", [this] { keyWorkBenchClicked(); });
    onMessage("keySleepBtnClicked", [this] { keySleepBtnClicked(); });
    onMessage("keyCollect", [this] { keyCollect(); });
    onMessage("keyMinMap", [this] { keyMinMap(); });
    onMessage("showMainShop", [this] { showMainShop(); });
    onMessage("CloseTeamerPancel", [this] { CloseTeamerPancel(); });
}

void GameView::SaveBtnActiveChanged(bool isactive) {
    if (auto* button = m_saveSleep.get()) button->setActive(isactive);
}

// isShowStopEnter does not hide the button but locks it: (true, true) shows it with kMapLocked and
// deaf to taps, (true, false) shows it with kMapOpen and tappable. During the tutorial exit task
// the call changes nothing, so a trigger can neither show nor hide the button then.
void GameView::changeMapBtnVisiable(bool visiable, bool isShowStopEnter) {
    if (PlayerData::getCurMainTask() == kMainTaskOfTheTutorialExit) return;
    auto* button = m_changeMapBtn.get();
    if (!button) return;
    button->gameObject().setActive(visiable);
    button->setInteractable(!isShowStopEnter);
    if (auto* image = imageOf(button)) image->setSprite(engine::Sprite::load(isShowStopEnter ? kMapLocked : kMapOpen));
}

// Opens the choice between the named map and the world map. The panel's parent is what gets
// switched on here and off in closeEntranceSwitch; the panel itself only scales. Each opening
// replaces the caption and both buttons' actions.
void GameView::showMapEntanceSwitch(const std::string& mpname, kro::Callback<> uatarget, kro::Callback<> uabigmap) {
    engine::GameObject* panel = m_EntranceSwitchPanel.get();
    if (!panel) return;
    if (engine::GameObject* holder = panel->parent()) holder->setActive(true);
    // The two buttons are looked up on the first opening and kept, so closeEntranceSwitch finds
    // them null, and skips them, until then.
    if (!m_entranceMapBtn) {
        m_entranceMapBtn.reset(child<engine::ui::Button>(panel, "btn_taret"));
        m_entanceBigMapbtn.reset(child<engine::ui::Button>(panel, "btn_ddt"));
    }
    if (auto* caption = m_entranceMapBtn ? child<engine::ui::Text>(&m_entranceMapBtn->gameObject(), "Text") : nullptr)
        caption->setText(mpname);
    // The click reaches the HUD through a Ref and does nothing when that gives null, instead of
    // holding a bare this.
    engine::Ref<GameView> owner(this);
    auto close = [owner] {
        if (auto* view = owner.get()) view->keyDisMapEntranceSwitch();
    };
    for (auto [button, action] :
         {std::pair{m_entranceMapBtn.get(), uatarget}, std::pair{m_entanceBigMapbtn.get(), uabigmap}}) {
        if (!button) continue;
        // Drops what an earlier entrance left behind; otherwise a tap would also run the action of
        // the former map.
        button->onClick().removeAll();
        // The entrance's action is added ahead of close, because close strips the listeners from
        // both buttons.
        button->onClick().add([action = action] { action(); });
        button->onClick().add(close);
    }
    // Starts flat at 0 and grows to 1 in half a second; outBack overshoots slightly before it
    // settles. The reset to 0 makes a panel that is already open pop up again for a new entrance.
    panel->transform().setLocalScale({0, 0, 1});
    engine::tween::scale(*panel, 1, 0.5f).ease(engine::Ease::outBack);
}

void GameView::keyDisMapEntranceSwitch() { closeEntranceSwitch(true); }

// Shared by the player's own closing, which clicks, and by resetContextButtons, which must stay
// silent. Taking the listeners off also lets go of the callbacks the entrance handed in.
void GameView::closeEntranceSwitch(bool withSound) {
    if (withSound) kro::AudioManager::playAudio("au_Click");
    for (auto* button : {m_entranceMapBtn.get(), m_entanceBigMapbtn.get()})
        if (button) button->onClick().removeAll();
    engine::GameObject* panel = m_EntranceSwitchPanel.get();
    if (engine::GameObject* holder = panel ? panel->parent() : nullptr) holder->setActive(false);
}

// Starts no map change itself; it clicks and moves the lesson on. Outside the tutorial, with
// lesson 8 complete, or with no lesson panel up, the click sound is all it does.
void GameView::keyChangeMap() {
    kro::AudioManager::playAudio("au_Click");
    if (!kro::Global::m_isInTeach || PlayerData::isTeachComplete(kChangeMapLesson) || !mTeachPanel) return;
    removeTeachPanel();
    // The second step is called by its name as a string, so renaming the method means changing
    // this text too.
    invoke("showChangemapTeachTwo", 0.5f);
}

// Switching off leaves the remembered bench type and the icon as they were, which is why
// resetContextButtons can pass a null icon. Only an activation replaces them.
void GameView::WorckBenchActiveChanged(ControlBench_type type, bool isactive, engine::SpritePtr icon) {
    if (isactive) {
        m_curActivedControlBench = type;
        if (auto* image = imageOf(m_workBenctBtn.get())) image->setSprite(std::move(icon));
    }
    showButton(m_workBenctBtn.get(), isactive);
    if (auto* bg = m_workBenctBtnBg.get()) bg->setActive(isactive);
}

// Chooses among three outcomes: before task 3 is complete a cinema plays, a bench with a level
// below 0 opens the building dialog, and one at level 0 or higher opens crafting.
void GameView::keyWorkBenchClicked() {
    kro::AudioManager::playAudio("au_Click");
    auto* gc = GameControl::s_Instance();
    if (!PlayerData::isTaskComplete(kWorkbenchTask)) {
        if (gc) gc->showCinema(kWorkbenchCinema);
        return;
    }
    // Copied so that the exit listener below still means the bench that was tapped, even if a
    // trigger has changed m_curActivedControlBench by the time the dialog closes.
    const ControlBench_type bench = m_curActivedControlBench;
    if (bench == ControlBench_type_none) return;
    if (PlayerData::getWorkBenchLevel(bench) < 0) {
        auto* build =
            dynamic_cast<WorkBnechBuildView*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_ctlBenchBuildView, nullptr));
        if (!build) return;
        build->setType(bench);
        // A bench built just now opens its crafting lesson.
        build->addExitListener([bench](kro::UI::BaseUI*) {
            // Level 0 means the bench was built in this dialog, since it was below 0 when the
            // dialog opened. Leaving without building keeps the level below 0 and opens no lesson.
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
    if (!PlayerData::isTeachComplete(kCraftingLesson) && mTeachPanel) removeTeachPanel();
}

// Power is checked before the waiting time, so a player who fails both sees only the power toast.
void GameView::keySleepBtnClicked() {
    const bool chinese = kro::Global::isChinese();
    if (PlayerData::getCurPower() < kRestPower) {
        showDefaultToast(chinese ? "体力不足，无法休息!" : "Insufficient STA, unable to rest");
        return;
    }
    const int64_t elapsed = static_cast<int64_t>(TimeUnit::GameTime.AllTime()) - PlayerData::m_lastSleepTime;
    // Both sides are in seconds of game time. After a rest of 8 hours, 8 * 3600 + 36000 = 64800,
    // or 18 hours: 64799 elapsed is refused and 64800 is accepted.
    const int64_t needed = static_cast<int64_t>(PlayerData::m_lastSleepNum) * 3600 + kRestGapSeconds;
    if (elapsed < needed) {
        // Whole hours, rounded down: 64799 seconds show as 17 beside a wait of 18.
        const std::string hours = std::to_string(elapsed / 3600);
        // The 10 is kRestGapSeconds in hours; change the two together or the toast will name a
        // different wait from the one enforced.
        const std::string wait = std::to_string(PlayerData::m_lastSleepNum + 10);
        showDefaultToast(chinese ? "与上一次休息间隔时间太短:" + hours + "需要:" + wait + "小时"
                                 : "It has been:" + hours + "Wait:" + wait + "to rest again.");
        return;
    }
    UIManager::LoadDialg(kro::UI::ui_view_dialog_sleepView, nullptr);
}

// increable only picks the tint. With false the button looks disabled, but nothing here stops it
// from taking taps. A missing button is harmless, as imageOf then gives null and the colours are
// not read.
void GameView::setCollectHandVisiable(bool visiable, bool increable) {
    auto* button = m_btnCollectHnad.get();
    showButton(button, visiable);
    if (auto* bg = m_btnCollectHnadBG.get()) bg->setActive(visiable);
    if (auto* image = imageOf(button)) image->setColor(increable ? button->m_normalColor : button->m_disabledColor);
}

// A null icon brings back the default hand, kCollectIcon.
void GameView::setCollectIcon(engine::SpritePtr icon) {
    if (auto* image = imageOf(m_btnCollectHnad.get()))
        image->setSprite(icon ? std::move(icon) : engine::Sprite::load(kCollectIcon));
}

// Letting go of a held move stick breaks the gathering off.
void GameView::keyCollect() {
    kro::AudioManager::playAudio("au_Click");
    releaseStick(m_moveStick.get());
}

// A new bite always gets the whole window: a ring still draining is stopped, not completed, so its
// completion never hides the new ring or misses the new bite.
void GameView::showFishCountDown(engine::Vec3 pos) {
    engine::GameObject* ring = m_fishCountDown.get();
    if (!ring) return;
    if (auto* cam = engine::Camera::main()) {
        // The ring is placed once, when the bite starts, and does not follow the camera
        // afterwards. Without a main camera it stays where it was last.
        const engine::Vec3 screen = cam->worldToScreenPoint(pos);
        ring->transform().setPosition({screen.x, screen.y, 0});
    }
    ring->setActive(true);
    auto* fill = child<engine::ui::Image>(ring, "njd");
    if (!fill) return;
    engine::tween::kill(*fill);
    fill->setFillAmount(1);
    engine::Ref<GameView> owner(this);
    // Runs only when the window drains to the end: the ring hides, then the controller resets its
    // fishing count. The Ref covers a HUD that is gone before the tween ends.
    engine::tween::fillAmount(*fill, 0, kBiteSeconds).onComplete([owner] {
        auto* view = owner.get();
        if (!view) return;
        view->hideFishCountDown();
        if (auto* gc = GameControl::s_Instance()) gc->resetFishTimeCount();
    });
}

// Stopping the tween keeps its completion from running, so hiding the ring early does not reach
// resetFishTimeCount. The fill is put back to full for the next bite.
void GameView::hideFishCountDown() {
    engine::GameObject* ring = m_fishCountDown.get();
    if (!ring) return;
    if (auto* fill = child<engine::ui::Image>(ring, "njd")) {
        engine::tween::kill(*fill);
        fill->setFillAmount(1);
    }
    ring->setActive(false);
}

// The newest callback replaces the one before, so a tap plays one cinema even if two triggers
// asked for the button.
void GameView::addCinemaClickListener(kro::Callback<> callback) {
    showButton(m_btnCinema.get(), true);
    onlyListener(m_btnCinema.get(), std::move(callback));
}

void GameView::disCinemaBtn() {
    if (auto* button = m_btnCinema.get()) {
        button->gameObject().setActive(false);
        button->onClick().removeAll();
    }
}

void GameView::setUINodeEnable(const std::string& name, bool enable) {
    if (engine::Transform* node = Find(&transform(), name, true)) node->gameObject().setActive(enable);
}

// Puts away what the triggers may have left showing. The entrance choice closes without its click,
// as no one tapped it. The change-map button is not touched and has to be set by
// changeMapBtnVisiable.
void GameView::resetContextButtons() {
    WorckBenchActiveChanged(m_curActivedControlBench, false, nullptr);
    setCollectHandVisiable(false, false);
    disCinemaBtn();
    closeEntranceSwitch(false);
    hideFishCountDown();
    showButton(m_btnTeamHouse.get(), false);
    CloseTeamerPancel();
}

// One panel serves two cases: with isHp the treat button and disHP show, without it the give
// button and disPower. Both halves are set each time, so switching cases leaves nothing of the
// other; the exit button shows in either.
void GameView::showTeamerState(bool isHp) {
    engine::GameObject* panel = m_teamPancel.get();
    if (!panel) return;
    panel->setActive(true);
    showChild(panel, "btn_trea", isHp);
    showChild(panel, "btn_exit", true);
    showChild(panel, "btn_give", !isHp);
    showChild(panel, "disHP", isHp);
    showChild(panel, "disPower", !isHp);
}

void GameView::CloseTeamerPancel() {
    if (auto* panel = m_teamPancel.get()) panel->setActive(false);
}

void GameView::setBagBtnShowBag() {
    // The bag button and the head panel's button share one handler, and onlyListener removes
    // keyStoreHouse if home had set it.
    for (auto* button : {m_btnBag.get(), m_headBut.get()}) onlyListener(button, {this, &GameView::keyBag});
}

void GameView::setBagBtnShowStoreHouse() {
    for (auto* button : {m_btnBag.get(), m_headBut.get()}) onlyListener(button, {this, &GameView::keyStoreHouse});
}

void GameView::keyBag() {
    // During a quick return home the bag button only breaks the return off.
    if (returnCanBreak()) {
        // Returns before the sound and the dialog, so opening the bag takes a second tap.
        stopReturnHome();
        return;
    }
    kro::AudioManager::playAudio("au_Warehouse");
    if (mTeachPanel) removeTeachPanel();
    UIManager::LoadDialg(kro::UI::ui_view_dialg_bag, nullptr);
}

// Loads the dialog first and then sets m_isRole on it, so the flag is not yet set while the dialog
// loads.
void GameView::keyStoreHouse() {
    kro::AudioManager::playAudio("au_Warehouse");
    if (auto* store = dynamic_cast<StoreHouse*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_storehouse, nullptr)))
        store->m_isRole = true;
}

// Checks the unlock, records the tap and ends the mini-map lesson's overlay, but opens no map
// itself. A locked map answers with the toast alone, without the click sound.
void GameView::keyMinMap() {
    if (!PlayerData::isTaskComplete(kWorkbenchTask)) {
        showDefaultToast(kro::Global::isChinese() ? "地图未解锁!" : "Map not unlocked!");
        return;
    }
    kro::AudioManager::playAudio("au_Click");
    if (auto* td = talkingDataSdk::_instance()) td->smallmapClick();
    if (!PlayerData::isTeachComplete(kMiniMapLesson) && mTeachPanel) removeTeachPanel();
}

void GameView::showBigMap() {
    kro::AudioManager::playAudio("au_Click");
    UIManager::LoadDialg(kro::UI::ui_view_dialg_BigMap, nullptr);
}

// Leaving home: the world map opens on its expedition page for the map the controller holds.
void GameView::showPickUpView() {
    kro::AudioManager::playAudio("au_Click");
    // toPickup is what sets this apart from showBigMap, which loads the same dialog and leaves the
    // flag alone.
    if (auto* map = dynamic_cast<bigMap*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_BigMap, nullptr)))
        map->toPickup = true;
}

void GameView::showMainShop() {
    // Refused silently, before the tap is counted or the click is played.
    if (onBoatOrTutorialMap()) return;
    if (auto* td = talkingDataSdk::_instance()) td->shopClick();
    kro::AudioManager::playAudio("au_Click");
    UIManager::LoadDialg(kro::UI::ui_view_view_mainShopView, nullptr);
}
