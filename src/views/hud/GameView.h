// The in-game HUD: the two sticks and the buttons, the head panel, clock, weather and gold, the toasts
// and top messages of the whole game, and the hooks the game controller wires to the player and to
// itself. The full-screen view of kind ui_view_game (template "Prefabs/view/GameUI"), opened only by the
// game controller at the end of its start-up chain and kept in GameControl::m_gameView; it lives until
// the app closes (or another game replaces it).
//
//   gc->m_gameView->showDefaultToast("Progress saved!");               // white, over "ui/Toast"
//   gc->m_gameView->showDefaultToastHeightWithText(list, 2);           // 2 s of game time later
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
// Its panels keep no state between refreshes: each refresh redraws from the player state, the clock and
// the weather. Each panel's code is in a file of its own: the status panel (GameViewStatus.cpp), the
// quick-use bar (GameViewQuickUse.cpp), the task tracker (GameViewTask.cpp), the context buttons
// (GameViewContext.cpp) and death, the return home and the progress bar (GameViewDeath.cpp). Handlers
// that the template binds to its buttons by name begin with "key".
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
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "framework/Callback.h"
#include "framework/CustomButtonTwo.h"
#include "framework/DataBundle.h"
#include "framework/Delegate.h"
#include "framework/TimeCounter.h"
#include "views/hud/BulletSelectPanel.h"

class GameView : public kro::UI::BaseUI, public kro::UI::CustomButtonTwo::Hud, public BulletSelectPanel::Host {
public:
    static constexpr const char* kToastSprite = "ui/Toast";  // the toasts' background

    std::string m_curShowItemDes;  // the text of the latest delayed toast

    // Controls.
    engine::Ref<engine::VirtualJoystick> m_moveStick;
    engine::Ref<engine::VirtualJoystick> m_atkStick;
    engine::Ref<engine::ui::Button> m_WalkStateBtn;  // its image shows one of the next two sprites
    engine::SpritePtr m_walkStateImg;
    engine::SpritePtr m_runStateImg;
    kro::Delegate<> m_moveBtnChanged;                  // the walk or run mode may have changed
    engine::Ref<engine::GameObject> m_objForDisInput;  // while shown, HUD input is off
    engine::Ref<engine::GameObject> m_cancelTrs;       // the attack's cancel area
    engine::Ref<engine::ui::Button> m_optionBtn;
    engine::Ref<engine::ui::Button> m_minMapBtn;
    engine::Ref<engine::GameObject> m_teachRunImg;  // the run lesson's picture
    // Status panel.
    static constexpr const char* kSlotBox = "ui/common/bag/bag_box_11";
    static constexpr const char* kCurSlotBox = "ui/common/bag/bag_box_0";
    static constexpr const char* kDayIcon = "ui/common/weather/battle_time_2";
    static constexpr const char* kRainIcon = "ui/common/weather/battle_time_5";
    static constexpr const char* kNightIcon = "ui/common/weather/battle_time_3";
    engine::Ref<engine::GameObject> m_headicon;  // children "hp_p", "power_p" (bars), "txt_hp", "txt_power"
    engine::Ref<engine::ui::Image> m_naiLiIcon;  // stamina, filled by the controller
    engine::Ref<engine::ui::Text> m_timeText;
    engine::Ref<engine::ui::Text> m_dayText;
    engine::Ref<engine::ui::Image> m_weatherImg;
    engine::Ref<engine::ui::Text> m_goldText;
    engine::Ref<engine::GameObject> m_healthBut;     // the healthy badge; its first child describes it
    engine::Ref<engine::GameObject> m_noHealthBut;   // the fatigued badge, the same
    engine::Ref<engine::GameObject> m_damageEffect;  // each child is an image that flashes on damage
    engine::Ref<engine::ui::Button> m_fishingBtn;    // instead of the attack stick while a rod is held
    engine::Ref<engine::GameObject> m_changeWeaponTechImage;
    // Ammunition loading panel (GameViewBullets.cpp): its child "bulletSelected" lists the clips.
    engine::Ref<engine::GameObject> m_selectedBulletPanel;
    engine::TemplateRef m_bulletSelectedItem;  // one clip's cell
    // Quick-use bar: the button with "icon"/"Text", the list "select"/"content" and the arrow "btnSpare".
    engine::Ref<engine::ui::Button> m_quickUseBtn;
    engine::Ref<engine::GameObject> m_quickUseMask;  // shown while the list is open
    // Task tracker.
    static constexpr const char* kTaskClosed = "ui/common/task/task_1";
    static constexpr const char* kTaskOpen = "ui/common/task/task_2";
    engine::Ref<engine::GameObject> m_taskPanelRoot;  // "task_panel", found on first use
    engine::Ref<engine::ui::Text> m_mianTaskText;
    engine::Ref<engine::ui::Text> m_childTaskText;
    engine::Ref<engine::GameObject> m_missionFlashText;  // the tip's title; its parent is the tip panel
    std::deque<kro::Common::TaskTipData> m_taskTip;      // the tips waiting, the shown one first
    // Context buttons.
    engine::Ref<engine::ui::Button> m_btnCollectHnad;
    engine::Ref<engine::ui::Button> m_changeMapBtn;
    engine::Ref<engine::ui::Button> m_btnTeamMate;
    engine::Ref<engine::ui::Button> m_btnTeamHouse;
    engine::Ref<engine::GameObject> m_teamPancel;  // children "btn_give" and "btn_trea"
    static constexpr const char* kMapLocked = "ui/common/battle/battle_bg_20";
    static constexpr const char* kMapOpen = "ui/common/battle/battle_bg_28";
    static constexpr const char* kCollectIcon = "ui/common/battle/battle_bg_5";
    engine::Ref<engine::GameObject> m_btnCollectHnadBG;
    engine::Ref<engine::GameObject> m_EntranceSwitchPanel;  // its parent is shown and hidden
    engine::Ref<engine::ui::Button> m_entranceMapBtn;       // the panel's "btn_taret", found on first use
    engine::Ref<engine::ui::Button> m_entanceBigMapbtn;     // and its "btn_ddt"
    engine::Ref<engine::ui::Button> m_workBenctBtn;
    engine::Ref<engine::GameObject> m_workBenctBtnBg;
    ControlBench_type m_curActivedControlBench = ControlBench_type_none;  // the last bench entered
    engine::Ref<engine::GameObject> m_saveSleep;
    engine::Ref<engine::GameObject> m_fishCountDown;  // the bite ring; its image "njd" drains
    engine::Ref<engine::ui::Button> m_btnCinema;      // the talk button
    engine::Ref<engine::ui::Button> m_btnBag;
    engine::Ref<engine::ui::Button> m_headBut;  // the portrait; it opens what the bag button opens
    engine::Ref<engine::ui::Button> m_shopBut;  // opens the shop (showMainShop)
    // Death, the return home and the progress bar.
    engine::Ref<engine::GameObject> roleDiedPancel;
    engine::Ref<engine::GameObject> roleDiedMask;
    engine::Ref<engine::GameObject> m_tipLoading;  // children "Image" (filled) and "Text"
    engine::Ref<engine::GameObject> m_returnHomeBut;
    engine::Ref<engine::GameObject> m_stopReturnBtn;
    engine::TemplateRef m_returnBack;                   // the return-home countdown
    engine::Ref<engine::GameObject> m_curReturnPrefab;  // the countdown running over the player, or none
    engine::Ref<engine::GameObject> m_unlockSafeRoom;   // its first child is the card that drops in
    bool isCanShowSafeRoomTip = false;
    engine::Ref<engine::GameObject> m_shareTip;
    engine::Ref<engine::GameObject> m_rewardTip;
    // Development and lessons.
    engine::Ref<engine::GameObject> m_addMaterialBtn;
    engine::Ref<engine::GameObject> mTeachPanel;  // the open lesson overlay, or none
    engine::Ref<engine::GameObject> m_teachEatImg;

    GameView();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Frame and messages.
    // "BROADCAST_UIMessage": "type" 0 shows "content" as a toast, 2 as a top message, others nothing.
    void ShowMessageListener(const std::string& broadcastName, kro::DataBundle* bundle);
    // A toast now; it rises and fades on its own, also while the game is paused. A text of nothing but
    // spaces and line breaks shows nothing.
    void showDefaultToast(const std::string& msg);
    // The same after delay seconds of game time (now for 0 or less).
    void showDefaultToastDeley(const std::string& msg, float delay);
    // A white text of font size 20 rising over the HUD, without a background (gathering's messages).
    void showPlainToast(const std::string& msg);
    // After delayTime seconds of game time, a toast whose background fits the text's height.
    void showDefaultToastHeightWithText(const std::string& msg, float delayTime);
    // The HUD's toast on any canvas (a dialog's, when no game runs).
    static void toastOn(engine::ui::RectTransform& canvas, const std::string& msg, bool heightWithText);
    // Releases the attack stick (a charge is let go as an attack), then hides the whole HUD.
    void hideControlWidget();
    void showControlWidget();
    // Debug mode only: every base item 5 times, weapons, caps, clothes and shoes once, ammunition 99
    // times, into the home store.
    void keyAddMateril();

    // Controls: listeners of the sticks' events and the buttons, in the order they are added.
    void addMoveStickOnActiveDelegate(kro::Callback<> listener) { m_moveStart += std::move(listener); }
    void addMoveStickDisActiveDelegate(kro::Callback<> listener) { m_moveEnd += std::move(listener); }
    void addMoveStickDragDelegate(kro::Callback<engine::Vec2> listener) { m_moveDrag += std::move(listener); }
    void addAtkStickActiveDelegate(kro::Callback<> listener) { m_atkStart += std::move(listener); }
    void addAtkStickCancelSelegate(kro::Callback<> listener) { m_atkCancel += std::move(listener); }
    void addAtkStickDisActiveDelegate(kro::Callback<> listener) { m_atkEnd += std::move(listener); }
    void addAtkStickDragDelegate(kro::Callback<engine::Vec2> listener) { m_atkDrag += std::move(listener); }
    void removeMoveStickOnActiveDelegate(const kro::Callback<>& listener) { m_moveStart -= listener; }
    void removeMoveStickDisActiveDelegate(const kro::Callback<>& listener) { m_moveEnd -= listener; }
    void removeMoveStickDragDelegate(const kro::Callback<engine::Vec2>& listener) { m_moveDrag -= listener; }
    void removeAtkStickActiveDelegate(const kro::Callback<>& listener) { m_atkStart -= listener; }
    void removeAtkStickDisActiveDelegate(const kro::Callback<>& listener) { m_atkEnd -= listener; }
    void removeAtkStickDragDelegate(const kro::Callback<engine::Vec2>& listener) { m_atkDrag -= listener; }
    void addRunBtnDelegate(kro::Callback<> listener) { m_moveBtnChanged += std::move(listener); }
    void addCollectBtnDelegate(kro::Callback<> listener);
    void addOptiondelegate(kro::Callback<> listener);
    void addChangeMapBtnClickListener(kro::Callback<> listener);
    void addMinMapShowTrigger(kro::Callback<> listener);
    // Both the field teammate button and the home talk button.
    void addTeammateClickDelegate(kro::Callback<> listener);
    // The only listener of the teammate panel's give and treat buttons.
    void addGiveClickListener(kro::Callback<> listener);
    void invokeMoveBut() { m_moveBtnChanged(); }
    // True while the run/walk button does not show the walking sprite.
    bool isCurrentMoveFlagISRun() const;
    // The run/walk button: toggles, refused with a toast below 60 power or without stamina.
    void keyRun();
    // Back to walking (no event while walking already).
    void keyWalk();
    // The blocker over the HUD: while it shows, the HUD takes no input and a held stick lets go.
    void setInputEnable(bool enable);
    bool getInputEnable() const;
    void showCancelArea();
    void disShowCancelArea();
    // The attack stick's last release point lies strictly inside the cancel area.
    bool isAttackStickPosInCancelButton() const;

    // Status panel (GameViewStatus.cpp).
    // Hides the field teammate button at home, writes HP and power as current + "/" + maximum with their
    // bars, and redraws the weapon slots.
    void updatePlayerAttribute();
    // The three weapon slots (icon, durability, stars, loaded ammunition) and the current slot's mark.
    void updateWeaponUI();
    // Makes weapon slot idx (0 to 2) current, or none when it is current already. Ignored while the
    // attack stick is held; a broken weapon is refused with a toast. A fishing rod swaps the attack
    // stick for the fishing button.
    void keyChangeWP(int32_t idx);
    void HideChangeWeapon();
    // The fishing button: casts or reels in.
    void keyFishing();
    // The healthy badge (isHealth), the fatigued one (!isHealth), or neither (isHide); every frame.
    void showHealthBut(bool isHide, bool isHealth);
    // A badge's tap shows its description for 5 s.
    void showHealthDes();
    void showPiLaoDes();
    void hideHealthDes();
    void hidePiLaoDes();
    // Every child of the damage overlay flashes to alpha 0.5 in 0.2 s and back to 0 in 0.5 s.
    void showDamageEffect();
    // The clock, the survived day and the night icon, now and every 5 s from then on.
    void flushTime();
    // The weather's icon in the daytime (sunny, cloudy and fog; rain).
    void flushWeatherUI();
    void flushGold(const std::string& broadcastName, kro::DataBundle* bundle);

    // Ammunition loading panel (GameViewBullets.cpp): a weapon slot's ammunition button opens it beside
    // the slot with the clips of the ammunition that fits (from the storehouse at home, the bag away) and
    // an unload cell when the slot is loaded; a tap loads or unloads and refreshes the status panel.
    void keyChangeBullet(int32_t idx);
    void keyEquipBullet(int32_t wpidx, int32_t mbId, int32_t num) override;
    void keyPutOffBullet(int32_t idx) override;
    void keyDisBulletSelectPanel();
    engine::GameObject* bulletPanel() const override { return m_selectedBulletPanel.get(); }
    const engine::TemplateRef& bulletCell() const override { return m_bulletSelectedItem; }
    void bulletsChanged() override;
    void showBagFull(const std::string& text) override;

    // Quick-use bar (GameViewQuickUse.cpp).
    // The button shows the current quick-use item with its count in the bag and eats it on a tap; the
    // list offers the other foods, then the medicines, best first.
    void updateQuickUseView();
    // Hidden at home; away, the best food (else the best medicine) becomes the current item.
    void flushQuickUseBtn(bool isInHome);
    // Open or close the list under the quick-use button trs; keySpread refreshes it first.
    void keySpread(engine::GameObject* trs);
    void keySpreadQuickUsedSelect(engine::GameObject* trs);
    void hideTeachEatImg();

    // Task tracker (GameViewTask.cpp).
    // Rebuilds the panel: the main task and the focused side task with their target lines.
    void setTaskText();
    void updateTask() { setTaskText(); }
    // The four target lines under txtparent of a kill task, of a collect task.
    void showKillTask(engine::GameObject* txtparent, int32_t taskid);
    void showMainTaskText(engine::GameObject* txtparent, int32_t taskid);
    // The arrows of the main and the side block (target: the arrow's object).
    void keyMainTaskOpenFlag(engine::GameObject* target);
    void keyNormalTaskOpenFlag(engine::GameObject* target);
    // Show a block's target lines; false, changing nothing, when its first line is empty.
    bool setMainTaskDataOpenState(engine::GameObject* block);
    bool setNormalTaskDataOpenState(engine::GameObject* block);
    void setMainTaskDataCloseState(engine::GameObject* block);
    void setNormalTaskDataCloseState(engine::GameObject* block) { setMainTaskDataCloseState(block); }
    // Queues a tip (a completed task, or with flashStartMissionView a received one); tips show one at a
    // time for 3.5 s or until tapped, and a tip with a reward opens the pick-up dialog for it.
    void addTaskTipData(kro::Common::TaskTipData ctd);
    void flashStartMissionView(int32_t idx, float delay);
    void flashTaskTipView();
    void showCompleteTaskReward();
    void keyTaskTip();
    // The task journal, except on the boat and the tutorial maps.
    void keyTaskView();

    // Context buttons (GameViewContext.cpp), switched by the world's triggers.
    // The change-map button, locked (isShowStopEnter) or open; left alone while the main task is 2.
    void changeMapBtnVisiable(bool visiable, bool isShowStopEnter);
    // The entrance choice: go to mpname (uatarget) or open the world map (uabigmap); both close it.
    void showMapEntanceSwitch(const std::string& mpname, kro::Callback<> uatarget, kro::Callback<> uabigmap);
    void keyChangeMap();
    void keyDisMapEntranceSwitch();
    // The workbench the player stands at (when isactive) and its button.
    void WorckBenchActiveChanged(ControlBench_type type, bool isactive, engine::SpritePtr icon);
    // Before task 3 a talk; an unbuilt bench opens its build dialog, a built one the crafting dialog.
    void keyWorkBenchClicked();
    // Rest needs 70 power and 10 game hours (plus the hours of the last rest) since the last rest.
    void keySleepBtnClicked();
    // The collect button and its background; increable tints it as usable, else as disabled (it stays
    // tappable: the tool is tested again on the tap).
    void setCollectHandVisiable(bool visiable, bool increable);
    // The gathering spot's icon on the collect button; none gives the default one.
    void setCollectIcon(engine::SpritePtr icon);
    // Lets go of the move stick, which breaks a gathering off.
    void keyCollect();
    // The bite ring at the world position pos drains in 2 s; when it runs out the bite is missed.
    void showFishCountDown(engine::Vec3 pos);
    void hideFishCountDown();
    // The talk button with callback as its only listener; disCinemaBtn hides and clears it.
    void addCinemaClickListener(kro::Callback<> callback);
    void disCinemaBtn();
    // Shows or hides the first HUD node of that name (depth first); a name not found does nothing.
    void setUINodeEnable(const std::string& name, bool enable);
    // The buttons of what the player stood at on a map: none survive the map (its triggers go without
    // a leave).
    void resetContextButtons();
    // The teammate panel: treat for HP (isHp), give for power.
    void showTeamerState(bool isHp);
    void CloseTeamerPancel();
    // Bag and head buttons: the bag away from home, the storehouse at home.
    void setBagBtnShowBag();
    void setBagBtnShowStoreHouse();
    void keyBag();
    void keyStoreHouse();
    void keyMinMap();
    void showBigMap();
    // The world map on its expedition preparation page.
    void showPickUpView();
    // The shop, except on the boat and the tutorial maps.
    void showMainShop();

    // Death, the return home and the progress bar (GameViewDeath.cpp).
    // The death panel drops in (also at time scale 0) and the world stops until the player revives.
    void ShowRoleDiedPancel();
    // Revives with 20 % HP and 50 % power at home.
    void returnHomeClick();
    // To "SafeRoom" when it is unlocked, else "CaveOut".
    void returnCavas();
    // The progress bar fills in pecentTime seconds with the caption txt; ua runs once when it is full.
    void showTipLoading(float pecentTime, const std::string& txt, std::optional<kro::Callback<>> ua);
    // Hides the bar and stops it without running its action.
    void disTipLoading();
    // A 2 s return home over the player that moving, attacking, a hit or the bag button break off.
    void returnHomes();
    void stopReturnHome();
    // The safe-room tip, once it is armed (isCanShowSafeRoomTip).
    void showUnlockSafeTip();
    void hideUnlockSafeTio();
    // The review reward: 50 gold.
    void GetReward();
    void closeShredTip();

    // The share and review dialog (GameViewShare.cpp): the share button opens it (not on the boat or the
    // tutorial maps); its review button opens the store's review page with the review reward tip, and
    // a confirmed share shows the thanks tip.
    void showSharedOrPinlun();
    void goShared();
    void showShareTip();

    // Lessons: the change-map lesson; the open overlay is removed.
    void showChangemapTeach();
    void changeMapTeachEnd();
    void removeTeachPanel();
    bool hasTeachPanel() const { return static_cast<bool>(mTeachPanel); }
    // The eat lesson's picture, after 1 s for 2 s.
    void showTechEatImg();

    // CustomButtonTwo::Hud.
    engine::SpritePtr walkStateImg() const override { return m_walkStateImg; }
    void resetRunOrWalk() override { m_moveBtnChanged(); }

    // A number as the HUD shows it: at most 7 significant digits, no trailing zeros (85.5, 100).
    static std::string number(float v);

private:
    void wireSticks();
    // The entrance choice panel hides, its buttons lose their listeners.
    void closeEntranceSwitch(bool withSound);
    // Lets a held stick go (switching it off and on ends its move).
    static void releaseStick(engine::VirtualJoystick* stick);

    kro::Delegate<> m_moveStart, m_moveEnd, m_atkStart, m_atkCancel, m_atkEnd;
    kro::Delegate<engine::Vec2> m_moveDrag, m_atkDrag;
    bool m_moveKeys = false;  // the move stick's keyboard stand-in, from the template

    engine::Routine toastLater(std::string msg, float delay, bool heightWithText);
    void toast(const std::string& msg, bool heightWithText);

    // The component T of parent's child at path (a name or a slash path), or null.
    template <typename T>
    static T* child(const engine::GameObject* parent, std::string_view path) {
        engine::GameObject* o = parent ? parent->find(path) : nullptr;
        return o ? o->getComponent<T>() : nullptr;
    }
    // Shows or hides parent's child at path when there is one.
    static void showChild(const engine::GameObject* parent, std::string_view path, bool show);
    // The boat and the tutorial maps have no task journal and no shop.
    static bool onBoatOrTutorialMap();

    // The names each panel's template bindings and delayed calls reach, declared by the panel's file.
    void answerStatusPanel();
    void answerQuickUse();
    void answerTaskTracker();
    void answerContextButtons();
    void answerDeathPanel();
    void answerShare();
    // The eat lesson's picture: shown a second from now, hidden two seconds later.
    engine::Routine eatLessonPicture();
    void answerBulletPanel();
    // The quick-use button's tap: eats or drinks the current item.
    void useQuickItem();
    // The target lines of a task's kind under txtparent; empty lines for other kinds.
    void showTaskTargets(engine::GameObject* txtparent, int32_t taskid);
    engine::GameObject* taskPanel();
    // Parks the tip panel above the canvas and shows the next tip.
    void parkTaskTip();
    // A quick return home is running and may be broken off.
    bool returnCanBreak() const;

    std::shared_ptr<kro::TimeCounter> m_clockCounter;  // the clock's 5 s refresh, on the game clock's list
    bool m_taskTipShown = false;                       // the first tip is in view until its 3.5 s or a tap end it
    BulletSelectPanel m_bullets{BulletSelectPanel::Copy_hud, *this, *this};
};
