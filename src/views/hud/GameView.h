// The in-game HUD: the two sticks and the buttons, the head panel, clock, weather and gold, the toasts
// and top messages of the whole game, and the hooks the game controller wires to the player and to
// itself. The full-screen view of kind ui_view_game (template "Prefabs/view/GameUI"), opened only by the
// game controller at the end of its start-up chain and kept as its HUD (GameControl::hud, the model's
// interface GameHud, which this class implements); it lives until the app closes (or another game
// replaces it).
//
//   GameView::current()->showDefaultToast("Progress saved!");          // white, over "ui/Toast"
//   gc->hud()->showDefaultToastHeightWithText(list, 2);                // 2 s of game time later
//   UIMessageEvent{UIMessageEvent::typeToast, "No arrows"}.send();     // from anywhere
//
// Each delayed toast shows its own text. Keys Z, X and C select weapon slots 0, 1 and 2. The
// development fill (keyAddMateril, the template's "btn_addMaterial") works only in the Debug running
// mode, where the button shows; the shipped Release mode hides it.
//
// The controls (GameViewControls.cpp): the game controller hangs its and the player's listeners on the
// sticks' events and the buttons; the run/walk state is the sprite the run/walk button shows (walking
// while it shows m_walkStateImg); the blocker (m_objForDisInput) switches the whole HUD's input off.
//
// The HUD's panels are parts of their own, each a class with its code and its state (views/hud/Hud*.h):
// the status panel, the quick-use bar, the task tracker, the context buttons, the death panel, the quick
// return home and the lessons' part, beside the ammunition loading panel (BulletSelectPanel). The
// template's widgets are the HUD's (HudWidgets), given to the panels as const. GameView keeps the
// operations the game calls and passes each to its panel. Panels keep no state between refreshes beyond
// what they say: each refresh redraws from the player state, the clock and the weather. Handlers that the
// template binds to its buttons by name begin with "key"; each panel declares the names it answers.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/ControlBench_type.h"
#include "data/TaskTipData.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/Ref.h"
#include "framework/Callback.h"
#include "framework/CustomButtonTwo.h"
#include "framework/DataBundle.h"
#include "framework/Delegate.h"
#include "views/ViewHelpers.h"
#include "views/hud/BulletSelectPanel.h"
#include "views/hud/HudContextButtons.h"
#include "views/hud/HudDeathPanel.h"
#include "views/hud/HudLessonPanel.h"
#include "views/hud/HudQuickUseBar.h"
#include "views/hud/HudReturnHome.h"
#include "views/hud/HudStatusPanel.h"
#include "views/hud/HudTaskTracker.h"
#include "views/hud/HudWidgets.h"
#include "world/GameHud.h"

namespace engine {
class ComponentRegistry;
}

class GameView : public GameHud, public kro::UI::CustomButtonTwo::Hud, public BulletSelectPanel::Host {
public:
    // The HUD of the running game (the game controller's), or null.
    static GameView* current();
    // Registers the view with its template fields (the widgets and the panels' authored values).
    static void registerType(engine::ComponentRegistry& reg);

    // Sprites the panels show.
    static constexpr const char* kSlotBox = "ui/common/bag/bag_box_11";
    static constexpr const char* kCurSlotBox = "ui/common/bag/bag_box_0";
    static constexpr const char* kDayIcon = "ui/common/weather/battle_time_2";
    static constexpr const char* kRainIcon = "ui/common/weather/battle_time_5";
    static constexpr const char* kNightIcon = "ui/common/weather/battle_time_3";
    static constexpr const char* kTaskClosed = "ui/common/task/task_1";
    static constexpr const char* kTaskOpen = "ui/common/task/task_2";
    static constexpr const char* kMapLocked = "ui/common/battle/battle_bg_20";
    static constexpr const char* kMapOpen = "ui/common/battle/battle_bg_28";
    static constexpr const char* kCollectIcon = "ui/common/battle/battle_bg_5";

    GameView();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The template's widgets and the panels, to read (tests, other views).
    const HudWidgets& widgets() const { return m_w; }
    HudTaskTracker& taskTracker() { return m_tasks; }
    HudContextButtons& contextButtons() { return m_context; }
    HudDeathPanel& deathPanel() { return m_death; }
    HudReturnHome& returnHomePanel() { return m_returnHome; }
    HudLessonPanel& lessons() { return m_lessons; }
    // The text of the latest delayed toast.
    const std::string& lastDelayedToast() const { return m_curShowItemDes; }

    // Frame and messages.
    // "BROADCAST_UIMessage": "type" 0 shows "content" as a toast, 2 as a top message, others nothing.
    void ShowMessageListener(const std::string& broadcastName, kro::DataBundle* bundle);
    // A toast now; it rises and fades on its own, also while the game is paused. A text of nothing but
    // spaces and line breaks shows nothing.
    void showDefaultToast(const std::string& msg) override;
    // The same after delay seconds of game time (now for 0 or less).
    void showDefaultToastDeley(const std::string& msg, float delay) override;
    // A white text of font size 20 rising over the HUD, without a background (gathering's messages).
    void showPlainToast(const std::string& msg) override;
    // After delayTime seconds of game time, a toast whose background fits the text's height.
    void showDefaultToastHeightWithText(const std::string& msg, float delayTime) override;
    engine::GameObject* canvasObject() const override;
    // Releases the attack stick (a charge is let go as an attack), then hides the whole HUD.
    void hideControlWidget() override;
    // The last text given to showDefaultToastHeightWithText (m_curShowItemDes), at once, sized by the text.
    void showDefaultToastStr();
    // On the desktop, the first HUD of this machine shows the keyboard and mouse controls for
    // kControlsTipSeconds (real time), then fades them out (GameViewControlsTip.cpp).
    static constexpr float kControlsTipSeconds = 12;
    void showControlsOnce();
    void showControlWidget() override;
    // Debug mode only: every base item 5 times, weapons, caps, clothes and shoes once, ammunition 99
    // times, into the home store.
    void keyAddMateril();

    // Controls (GameViewControls.cpp): listeners of the sticks' events and the buttons, in the order they
    // are added.
    void addMoveStickOnActiveDelegate(kro::Callback<> listener) override { m_moveStart += std::move(listener); }
    void addMoveStickDisActiveDelegate(kro::Callback<> listener) override { m_moveEnd += std::move(listener); }
    void addMoveStickDragDelegate(kro::Callback<engine::Vec2> listener) override { m_moveDrag += std::move(listener); }
    void addAtkStickActiveDelegate(kro::Callback<> listener) override { m_atkStart += std::move(listener); }
    void addAtkStickCancelSelegate(kro::Callback<> listener) override { m_atkCancel += std::move(listener); }
    void addAtkStickDisActiveDelegate(kro::Callback<> listener) override { m_atkEnd += std::move(listener); }
    void addAtkStickDragDelegate(kro::Callback<engine::Vec2> listener) override { m_atkDrag += std::move(listener); }
    void removeMoveStickOnActiveDelegate(const kro::Callback<>& listener) { m_moveStart -= listener; }
    void removeMoveStickDisActiveDelegate(const kro::Callback<>& listener) { m_moveEnd -= listener; }
    void removeMoveStickDragDelegate(const kro::Callback<engine::Vec2>& listener) { m_moveDrag -= listener; }
    void removeAtkStickActiveDelegate(const kro::Callback<>& listener) { m_atkStart -= listener; }
    void removeAtkStickDisActiveDelegate(const kro::Callback<>& listener) { m_atkEnd -= listener; }
    void removeAtkStickDragDelegate(const kro::Callback<engine::Vec2>& listener) { m_atkDrag -= listener; }
    void addRunBtnDelegate(kro::Callback<> listener) override { m_moveBtnChanged += std::move(listener); }
    void addCollectBtnDelegate(kro::Callback<> listener) override;
    void addOptiondelegate(kro::Callback<> listener) override;
    void addChangeMapBtnClickListener(kro::Callback<> listener) override;
    void addMinMapShowTrigger(kro::Callback<> listener) override;
    // Both the field teammate button and the home talk button.
    void addTeammateClickDelegate(kro::Callback<> listener) override;
    // The only listener of the teammate panel's give and treat buttons.
    void addGiveClickListener(kro::Callback<> listener) override;
    void invokeMoveBut() { m_moveBtnChanged(); }
    // True while the run/walk button does not show the walking sprite.
    bool isCurrentMoveFlagISRun() const override;
    // The run/walk button: toggles, refused with the model's toast (Stamina::runRefusal: below 60 power
    // or without stamina).
    void keyRun();
    // Back to walking (no event while walking already).
    void keyWalk() override;
    // The blocker over the HUD: while it shows, the HUD takes no input and a held stick lets go.
    void setInputEnable(bool enable) override;
    bool getInputEnable() const override;
    void releaseAttackStick() override { releaseStick(m_w.m_atkStick.get()); }
    bool attackStickEnabled() const override;
    SideShares coveredSideShares() const override;
    void enableMoveStick() override { setMoveStickEnabled(true); }
    // The move stick takes touches (on) or not; switching it off lets a held stick go.
    void setMoveStickEnabled(bool on) override;
    void setButtonsInteractable(uint32_t buttons, bool on) override;
    void showCancelArea();
    void disShowCancelArea() override;
    // The attack stick's last release point lies strictly inside the cancel area.
    bool isAttackStickPosInCancelButton() const;

    // The status panel (HudStatusPanel).
    void updatePlayerAttribute() override { m_status.updatePlayerAttribute(); }
    void updateWeaponUI() override { m_status.updateWeaponUI(); }
    void keyChangeWP(int32_t idx) override { m_status.keyChangeWP(idx); }
    void HideChangeWeapon() { m_status.HideChangeWeapon(); }
    void keyFishing() { m_status.keyFishing(); }
    void showHealthBut(bool isHide, bool isHealth) override { m_status.showHealthBut(isHide, isHealth); }
    void showHealthDes() { m_status.showHealthDes(); }
    void showPiLaoDes() { m_status.showPiLaoDes(); }
    void hideHealthDes() { m_status.hideHealthDes(); }
    void hidePiLaoDes() { m_status.hidePiLaoDes(); }
    void showDamageEffect() override { m_status.showDamageEffect(); }
    void showStamina(float fill) override { m_status.showStamina(fill); }
    void flushTime() { m_status.flushTime(); }
    void flushWeatherUI() { m_status.flushWeatherUI(); }
    void flushGold(const std::string& broadcastName, kro::DataBundle* bundle) {
        m_status.flushGold(broadcastName, bundle);
    }

    // The ammunition loading panel (GameViewBullets.cpp): a weapon slot's ammunition button opens it
    // beside the slot with the clips of the ammunition that fits (from the storehouse at home, the bag
    // away) and an unload cell when the slot is loaded; a tap loads or unloads and refreshes the status.
    void keyChangeBullet(int32_t idx);
    void keyEquipBullet(int32_t wpidx, int32_t mbId, int32_t num) override;
    void keyPutOffBullet(int32_t idx) override;
    void keyDisBulletSelectPanel();
    engine::GameObject* bulletPanel() const override { return m_w.m_selectedBulletPanel.get(); }
    const engine::TemplateRef& bulletCell() const override { return m_w.m_bulletSelectedItem; }
    void bulletsChanged() override;
    void showBagFull(const std::string& text) override;

    // The quick-use bar (HudQuickUseBar).
    void updateQuickUseView() override { m_quickUse.updateQuickUseView(); }
    void flushQuickUseBtn(bool isInHome) override { m_quickUse.flushQuickUseBtn(isInHome); }
    void keySpread(engine::GameObject* trs) { m_quickUse.keySpread(trs); }
    void keySpreadQuickUsedSelect(engine::GameObject* trs) { m_quickUse.keySpreadQuickUsedSelect(trs); }
    void hideTeachEatImg() { m_quickUse.hideTeachEatImg(); }
    void showTechEatImg() override { m_quickUse.showTechEatImg(); }

    // The task tracker (HudTaskTracker).
    void setTaskText() override { m_tasks.setTaskText(); }
    void updateTask() { setTaskText(); }
    void showKillTask(engine::GameObject* txtparent, int32_t taskid) { m_tasks.showKillTask(txtparent, taskid); }
    void showMainTaskText(engine::GameObject* txtparent, int32_t taskid) {
        m_tasks.showMainTaskText(txtparent, taskid);
    }
    void keyMainTaskOpenFlag(engine::GameObject* target) { m_tasks.keyMainTaskOpenFlag(target); }
    void keyNormalTaskOpenFlag(engine::GameObject* target) { m_tasks.keyNormalTaskOpenFlag(target); }
    bool setMainTaskDataOpenState(engine::GameObject* block) { return m_tasks.setMainTaskDataOpenState(block); }
    bool setNormalTaskDataOpenState(engine::GameObject* block) { return m_tasks.setNormalTaskDataOpenState(block); }
    void setMainTaskDataCloseState(engine::GameObject* block) { m_tasks.setMainTaskDataCloseState(block); }
    void setNormalTaskDataCloseState(engine::GameObject* block) { m_tasks.setNormalTaskDataCloseState(block); }
    void addTaskTipData(kro::Common::TaskTipData ctd) override { m_tasks.addTaskTipData(std::move(ctd)); }
    void flashStartMissionView(int32_t idx, float delay) override { m_tasks.flashStartMissionView(idx, delay); }
    void flashTaskTipView() { m_tasks.flashTaskTipView(); }
    void showCompleteTaskReward() { m_tasks.showCompleteTaskReward(); }
    void keyTaskTip() { m_tasks.keyTaskTip(); }
    void keyTaskView() { m_tasks.keyTaskView(); }

    // The context buttons (HudContextButtons), switched by the world's triggers.
    void changeMapBtnVisiable(bool visiable, bool isShowStopEnter) override {
        m_context.changeMapBtnVisiable(visiable, isShowStopEnter);
    }
    void showMapEntanceSwitch(const std::string& mpname, kro::Callback<> uatarget, kro::Callback<> uabigmap) override {
        m_context.showMapEntanceSwitch(mpname, std::move(uatarget), std::move(uabigmap));
    }
    void keyChangeMap() { m_context.keyChangeMap(); }
    void keyDisMapEntranceSwitch() { m_context.keyDisMapEntranceSwitch(); }
    void WorckBenchActiveChanged(ControlBench_type type, bool isactive, engine::SpritePtr icon) override {
        m_context.WorckBenchActiveChanged(type, isactive, std::move(icon));
    }
    void keyWorkBenchClicked() { m_context.keyWorkBenchClicked(); }
    void keySleepBtnClicked() { m_context.keySleepBtnClicked(); }
    void SaveBtnActiveChanged(bool isactive) { m_context.SaveBtnActiveChanged(isactive); }
    void setCollectHandVisiable(bool visiable, bool increable) override {
        m_context.setCollectHandVisiable(visiable, increable);
    }
    void setCollectIcon(engine::SpritePtr icon) override { m_context.setCollectIcon(std::move(icon)); }
    void keyCollect() { m_context.keyCollect(); }
    void showFishCountDown(engine::Vec3 pos) override { m_context.showFishCountDown(pos); }
    void hideFishCountDown() override { m_context.hideFishCountDown(); }
    void addCinemaClickListener(kro::Callback<> callback) override {
        m_context.addCinemaClickListener(std::move(callback));
    }
    void disCinemaBtn() override { m_context.disCinemaBtn(); }
    void setUINodeEnable(const std::string& name, bool enable) override { m_context.setUINodeEnable(name, enable); }
    void resetContextButtons() override { m_context.resetContextButtons(); }
    void showTeamerState(bool isHp) override { m_context.showTeamerState(isHp); }
    void CloseTeamerPancel() override { m_context.CloseTeamerPancel(); }
    void showTeamHouseButton(bool show) override { m_context.showTeamHouseButton(show); }
    void showTeammateButton(bool show) override { m_context.showTeammateButton(show); }
    void setBagBtnShowBag() override { m_context.setBagBtnShowBag(); }
    void setBagBtnShowStoreHouse() override { m_context.setBagBtnShowStoreHouse(); }
    void keyBag() { m_context.keyBag(); }
    void keyStoreHouse() { m_context.keyStoreHouse(); }
    void keyMinMap() { m_context.keyMinMap(); }
    void showBigMap() override { m_context.showBigMap(); }
    void showPickUpView() override { m_context.showPickUpView(); }
    void showMainShop() { m_context.showMainShop(); }

    // Death, the progress bar and the tips (HudDeathPanel); the quick return home (HudReturnHome).
    void ShowRoleDiedPancel() override { m_death.ShowRoleDiedPancel(); }
    void returnHomeClick() { m_death.returnHomeClick(); }
    // Home is reached: a quick return that ran out leaves no stop button over the player.
    void returnCavas() override {
        m_returnHome.hideStopButton();
        m_death.returnCavas();
    }
    void showTipLoading(float pecentTime, const std::string& txt, std::optional<kro::Callback<>> ua) override {
        m_death.showTipLoading(pecentTime, txt, std::move(ua));
    }
    void disTipLoading() override { m_death.disTipLoading(); }
    void showUnlockSafeTip() override { m_death.showUnlockSafeTip(); }
    void armSafeRoomTip() override { m_death.armSafeRoomTip(); }
    void hideUnlockSafeTio() { m_death.hideUnlockSafeTio(); }
    void GetReward() { m_death.GetReward(); }
    void closeShredTip() { m_death.closeShredTip(); }
    void returnHomes() { m_returnHome.returnHomes(); }
    void stopReturnHome() override { m_returnHome.stopReturnHome(); }
    void showReturnHomeButton(bool show) override { m_returnHome.showReturnHomeButton(show); }
    bool isReturningHome() const override { return m_returnHome.countdown() != nullptr; }
    void breakReturnHome() override { m_returnHome.breakReturnHome(); }

    // The share and review dialog (GameViewShare.cpp): the share button opens it (not on the boat or the
    // tutorial maps); its review button opens the store's review page with the review reward tip, and
    // a confirmed share shows the thanks tip.
    void showSharedOrPinlun();
    void goShared();
    void showShareTip();

    // Lessons (HudLessonPanel): the lesson panels over the HUD's controls, the HP pages, the attack
    // lesson, the timed pictures and the shake sequence.
    void showMoveTeach() override { m_lessons.showMoveTeach(); }
    void showChangemapTeach() override { m_lessons.showChangemapTeach(); }
    void showChangemapTeachTwo() { m_lessons.showChangemapTeachTwo(); }
    void changeMapTeachEnd() override { m_lessons.changeMapTeachEnd(); }
    void showTeachMap() override { m_lessons.showTeachMap(); }
    void teachOpenBag() override { m_lessons.teachOpenBag(); }
    void teammateTeach() { m_lessons.teammateTeach(); }
    void excuteComposTeach() override { m_lessons.excuteComposTeach(); }
    void showStateTech() override { m_lessons.showStateTech(); }
    void showHPPowerTeach() { m_lessons.showHPPowerTeach(); }
    void disHPPowerTeach1() { m_lessons.disHPPowerTeach1(); }
    void disHPPowerTeach2() { m_lessons.disHPPowerTeach2(); }
    void disHPPowerTeach3() { m_lessons.disHPPowerTeach3(); }
    void showNaiJiuDuTeach() override { m_lessons.showNaiJiuDuTeach(); }
    void cmptTeachNaijiudu() { m_lessons.cmptTeachNaijiudu(); }
    void showAtkTeach() override { m_lessons.showAtkTeach(); }
    void AtkTeachEnd() override { m_lessons.AtkTeachEnd(); }
    void showTechRunImg() override { m_lessons.showTechRunImg(); }
    void showChangeWepon() override { m_lessons.showChangeWepon(); }
    void showShakeRun() { m_lessons.showShakeRun(); }
    void showEatTeach() { m_lessons.showEatTeach(); }
    void updateTeachMask() override { m_lessons.updateTeachMask(); }
    void removeTeachPanel() override { m_lessons.removeTeachPanel(); }
    void RemoveTeachPanel() { m_lessons.RemoveTeachPanel(); }
    bool hasTeachPanel() const override { return m_lessons.hasTeachPanel(); }
    engine::GameObject* teachPanel() const { return m_lessons.teachPanel(); }

    // CustomButtonTwo::Hud.
    engine::SpritePtr walkStateImg() const override { return m_w.m_walkStateImg; }
    void resetRunOrWalk() override { m_moveBtnChanged(); }

    // A number as the HUD shows it: at most 7 significant digits, no trailing zeros (85.5, 100).
    static std::string number(float v);

private:
    // The panels are the HUD's parts: they reach its canvas, its calls and its helpers.
    friend class HudStatusPanel;
    friend class HudQuickUseBar;
    friend class HudTaskTracker;
    friend class HudContextButtons;
    friend class HudDeathPanel;
    friend class HudReturnHome;
    friend class HudLessonPanel;
    // The test program composes bare HUDs without the template (tests/support/HudOf.h).
    friend struct HudTestAccess;

    void wireSticks();
    // Lets a held stick go (switching it off and on ends its move).
    static void releaseStick(engine::VirtualJoystick* stick);
    void answerBulletPanel();
    bool returnCanBreak() const { return m_returnHome.returnCanBreak(); }

    engine::Routine toastLater(std::string msg, float delay, bool heightWithText);
    void toast(const std::string& msg, bool heightWithText);

    // The component T of parent's child at path (a name or a slash path), or null.
    template <typename T>
    static T* child(const engine::GameObject* parent, std::string_view path) {
        return viewkit::childComponent<T>(parent, path);
    }
    // Shows or hides parent's child at path when there is one.
    static void showChild(const engine::GameObject* parent, std::string_view path, bool show) {
        viewkit::setActive(parent, path, show);
    }
    // The boat and the tutorial maps have no task journal and no shop.
    static bool onBoatOrTutorialMap();

    // The names the share dialog's buttons reach (GameViewShare.cpp).
    void answerShare();
    HudWidgets m_w;
    std::string m_curShowItemDes;      // the text of the latest delayed toast
    kro::Delegate<> m_moveBtnChanged;  // the walk or run mode may have changed
    kro::Delegate<> m_moveStart, m_moveEnd, m_atkStart, m_atkCancel, m_atkEnd;
    kro::Delegate<engine::Vec2> m_moveDrag, m_atkDrag;
    bool m_moveKeys = false;  // the move stick's keyboard stand-in, from the template

    HudStatusPanel m_status{*this, m_w};
    HudQuickUseBar m_quickUse{*this, m_w};
    HudTaskTracker m_tasks{*this, m_w};
    HudContextButtons m_context{*this, m_w};
    HudDeathPanel m_death{*this, m_w};
    HudReturnHome m_returnHome{*this, m_w};
    HudLessonPanel m_lessons{*this, m_w};
    BulletSelectPanel m_bullets{BulletSelectPanel::Copy_hud, *this, *this};
};
