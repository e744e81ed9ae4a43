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
// So far the panels hold what the start-up chain, the player state and the world call: the head
// panel's HP and power, the clock, the gold, and the context buttons of map entrances, workbenches, UI
// nodes and talk as the world switches them. The weapon slots, quick-use bar, task tracker, the other
// buttons' dialogs and the death panel join them with the HUD's own panels.
#pragma once

#include <cstdint>
#include <string>

#include "engine/input/VirtualJoystick.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "framework/Callback.h"
#include "framework/CustomButtonTwo.h"
#include "framework/DataBundle.h"
#include "framework/Delegate.h"

class GameView : public kro::UI::BaseUI, public kro::UI::CustomButtonTwo::Hud {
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
    engine::Ref<engine::GameObject> m_headicon;  // children "hp_p", "power_p" (bars), "txt_hp", "txt_power"
    engine::Ref<engine::ui::Image> m_naiLiIcon;  // stamina, filled by the controller
    engine::Ref<engine::ui::Text> m_timeText;
    engine::Ref<engine::ui::Text> m_dayText;
    engine::Ref<engine::ui::Image> m_weatherImg;
    engine::Ref<engine::ui::Text> m_goldText;
    // Context buttons.
    engine::Ref<engine::ui::Button> m_btnCollectHnad;
    engine::Ref<engine::ui::Button> m_changeMapBtn;
    engine::Ref<engine::ui::Button> m_btnTeamMate;
    engine::Ref<engine::ui::Button> m_btnTeamHouse;
    engine::Ref<engine::GameObject> m_teamPancel;  // children "btn_give" and "btn_trea"
    engine::Ref<engine::ui::Button> m_btnCollectHnadBG;
    engine::Ref<engine::ui::Button> m_workBenctBtn;
    engine::Ref<engine::ui::Button> m_workBenctBtnBg;
    engine::Ref<engine::ui::Button> m_btnCinema;
    engine::Ref<engine::GameObject> m_EntranceSwitchPanel;  // its parent shows and hides
    int32_t m_curActivedControlBench = -1;                  // the bench last stood at
    // Return home.
    engine::Ref<engine::GameObject> m_returnHomeBut;
    engine::Ref<engine::GameObject> m_curReturnPrefab;  // the running countdown, or none
    // Development and lessons.
    engine::Ref<engine::GameObject> m_addMaterialBtn;
    engine::Ref<engine::GameObject> mTeachPanel;  // the open lesson overlay, or none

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

    // Status panel.
    // HP and power as current + "/" + maximum, and their bars.
    void updatePlayerAttribute();
    // Makes the weapon slot current (-1 to 2).
    void keyChangeWP(int32_t idx);
    // The clock, the survived day and the night icon.
    void flushTime();
    void flushWeatherUI();
    void flushGold(const std::string& broadcastName, kro::DataBundle* bundle);
    void showDamageEffect();
    // Quick-use bar: at home there is no current quick-use item.
    void flushQuickUseBtn(bool atHome);
    // Task tracker.
    void setTaskText();
    void flashTaskTipView();
    // Weapon slots and the quick-use list.
    void updateWeaponUI();
    void updateQuickUseView();

    // Context buttons. The change-map button, locked (not interactable) or open; unchanged during main
    // task 2.
    void changeMapBtnVisiable(bool visiable, bool isShowStopEnter);
    // The entrance choice: go to the entrance's map, or open the world map.
    void showMapEntanceSwitch(const std::string& mpname, kro::Callback<> uatarget, kro::Callback<> uabigmap);
    void WorckBenchActiveChanged(int32_t type, bool isactive, engine::SpritePtr icon);
    // The collect button, tinted usable or not (it stays tappable).
    void setCollectHandVisiable(bool visiable, bool increable);
    // The first HUD node of that name, depth first below the HUD, shown or hidden.
    void setUINodeEnable(const std::string& name, bool enable);
    void disCinemaBtn();
    // The buttons of what the player stood at on a map: none survive the map (its triggers go without
    // a leave).
    void resetContextButtons();
    // The world map; on its expedition page when leaving home.
    void showBigMap();
    void showPickUpView();
    // Return home: the countdown stops when it may be broken off; the switch to the home map.
    void stopReturnHome();
    void returnCavas();
    // Lessons: the change-map lesson.
    void showChangemapTeach();
    void changeMapTeachEnd();

    // Bag and head buttons: the storehouse at home, the bag away.
    void setBagBtnShowStoreHouse();
    void setBagBtnShowBag();
    // Death panel, from which the player revives at home.
    void ShowRoleDiedPancel();
    // Lessons: the open overlay is removed.
    void removeTeachPanel();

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
};
