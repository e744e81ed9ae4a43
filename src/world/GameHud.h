// The in-game HUD as the game's model sees it: the operations world/, actors/ and story/ call on the HUD
// of the running game, which GameView (views/hud/) implements. The model owns this interface and names
// no view: it reaches the HUD as GameControl::s_Instance()->hud() (null before the start-up chain's
// last step and whenever no game runs) and calls only what is declared here.
//
//   if (GameHud* hud = gc->hud()) hud->showDefaultToast(text);
//
// Each operation keeps the name the game's design gives it on the HUD; GameView says what each one does.
// A new call of the model on the HUD is declared here and overridden there (docs/layers.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/ControlBench_type.h"
#include "data/TaskTipData.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "framework/BaseUI.h"
#include "framework/Callback.h"

namespace engine::ui {
class RectTransform;
}

class GameHud : public kro::UI::BaseUI {
public:
    // The HUD's menu buttons that scenes lock and unlock.
    enum Button : uint32_t { Button_miniMap = 1, Button_head = 2, Button_shop = 4 };

    static constexpr const char* kToastSprite = "ui/Toast";  // the toasts' background
    static constexpr int32_t kToastFontSize = 20;
    // The HUD's toast on any canvas (a dialog's, when no game runs). A text of nothing but spaces and line
    // breaks shows nothing.
    static void toastOn(engine::ui::RectTransform& canvas, const std::string& msg, bool heightWithText);

    // Toasts and messages.
    virtual void showDefaultToast(const std::string& msg) = 0;
    virtual void showDefaultToastDeley(const std::string& msg, float delay) = 0;
    virtual void showPlainToast(const std::string& msg) = 0;
    virtual void showDefaultToastHeightWithText(const std::string& msg, float delayTime) = 0;
    // The object of the HUD's canvas, for what the model places over the HUD (area names); null when the
    // HUD has none.
    virtual engine::GameObject* canvasObject() const = 0;

    // The controls: the sticks' and buttons' listeners, the run/walk state, the input blocker.
    virtual void addMoveStickOnActiveDelegate(kro::Callback<> listener) = 0;
    virtual void addMoveStickDisActiveDelegate(kro::Callback<> listener) = 0;
    virtual void addMoveStickDragDelegate(kro::Callback<engine::Vec2> listener) = 0;
    virtual void addAtkStickActiveDelegate(kro::Callback<> listener) = 0;
    virtual void addAtkStickCancelSelegate(kro::Callback<> listener) = 0;
    virtual void addAtkStickDisActiveDelegate(kro::Callback<> listener) = 0;
    virtual void addAtkStickDragDelegate(kro::Callback<engine::Vec2> listener) = 0;
    virtual void addRunBtnDelegate(kro::Callback<> listener) = 0;
    virtual void addCollectBtnDelegate(kro::Callback<> listener) = 0;
    virtual void addOptiondelegate(kro::Callback<> listener) = 0;
    virtual void addChangeMapBtnClickListener(kro::Callback<> listener) = 0;
    virtual void addMinMapShowTrigger(kro::Callback<> listener) = 0;
    virtual void addTeammateClickDelegate(kro::Callback<> listener) = 0;
    virtual void addGiveClickListener(kro::Callback<> listener) = 0;
    virtual bool isCurrentMoveFlagISRun() const = 0;
    virtual void keyWalk() = 0;
    virtual void setInputEnable(bool enable) = 0;
    virtual bool getInputEnable() const = 0;
    virtual void disShowCancelArea() = 0;
    virtual void hideControlWidget() = 0;
    // Shows the HUD again after hideControlWidget.
    virtual void showControlWidget() = 0;
    // Lets a held attack stick go; whether it takes touches.
    virtual void releaseAttackStick() = 0;
    virtual bool attackStickEnabled() const = 0;
    // The move stick takes touches again (a lesson's overlay had switched it off).
    virtual void enableMoveStick() = 0;
    // The move stick takes touches or not (off while a talk dialog is open).
    virtual void setMoveStickEnabled(bool on) = 0;
    // Locks (on false) or unlocks the menu buttons named by the Button flags.
    virtual void setButtonsInteractable(uint32_t buttons, bool on) = 0;

    // The status panel, the quick-use bar and the task tracker.
    virtual void updatePlayerAttribute() = 0;
    virtual void updateWeaponUI() = 0;
    // The weapon slot's button: the slot becomes the current one (the current one again: none).
    virtual void keyChangeWP(int32_t idx) = 0;
    virtual void updateQuickUseView() = 0;
    virtual void flushQuickUseBtn(bool isInHome) = 0;
    virtual void showHealthBut(bool isHide, bool isHealth) = 0;
    // The stamina gauge's fill, 0 to 1.
    virtual void showStamina(float fill) = 0;
    virtual void setTaskText() = 0;
    // Queues a task's tip: a completed task with its rewards (the pick-up dialog follows), or with
    // flashStartMissionView a task received.
    virtual void addTaskTipData(kro::Common::TaskTipData ctd) = 0;
    virtual void flashStartMissionView(int32_t idx, float delay) = 0;

    // The context buttons.
    virtual void changeMapBtnVisiable(bool visiable, bool isShowStopEnter) = 0;
    virtual void showMapEntanceSwitch(const std::string& mpname, kro::Callback<> uatarget,
                                      kro::Callback<> uabigmap) = 0;
    virtual void WorckBenchActiveChanged(ControlBench_type type, bool isactive, engine::SpritePtr icon) = 0;
    virtual void setCollectHandVisiable(bool visiable, bool increable) = 0;
    virtual void setCollectIcon(engine::SpritePtr icon) = 0;
    virtual void showFishCountDown(engine::Vec3 pos) = 0;
    virtual void hideFishCountDown() = 0;
    virtual void addCinemaClickListener(kro::Callback<> callback) = 0;
    virtual void disCinemaBtn() = 0;
    virtual void setUINodeEnable(const std::string& name, bool enable) = 0;
    virtual void resetContextButtons() = 0;
    virtual void showTeamerState(bool isHp) = 0;
    virtual void CloseTeamerPancel() = 0;
    // The home talk button of the teammate in talk range; the field teammate button.
    virtual void showTeamHouseButton(bool show) = 0;
    virtual void showTeammateButton(bool show) = 0;
    virtual void setBagBtnShowBag() = 0;
    virtual void setBagBtnShowStoreHouse() = 0;
    virtual void showBigMap() = 0;
    virtual void showPickUpView() = 0;
    // The tip that the safe room is open: shown once it is armed, then disarmed; armSafeRoomTip arms it.
    virtual void showUnlockSafeTip() = 0;
    virtual void armSafeRoomTip() = 0;

    // The progress bar, the quick return home and death.
    virtual void showTipLoading(float pecentTime, const std::string& txt, std::optional<kro::Callback<>> ua) = 0;
    virtual void disTipLoading() = 0;
    // The return-home button on field maps.
    virtual void showReturnHomeButton(bool show) = 0;
    // A quick return home is counting down over the player.
    virtual bool isReturningHome() const = 0;
    // The shares of the screen's width that the HUD's side panels cover at the player's height: the task
    // tracker from the left, the weapon bar from the right; 0 for a panel hidden. The camera may pass the
    // map's left and right edges by them, so that a player at an edge is never under a panel.
    struct SideShares {
        float left = 0, right = 0;
    };
    virtual SideShares coveredSideShares() const = 0;
    // Ends a quick return home that may be broken off (the stop button stays).
    virtual void breakReturnHome() = 0;
    virtual void stopReturnHome() = 0;
    virtual void returnCavas() = 0;
    virtual void showDamageEffect() = 0;
    virtual void ShowRoleDiedPancel() = 0;

    // Lessons: the panels that point at a HUD control, the HP pages, the attack lesson and the pictures.
    virtual void showMoveTeach() = 0;
    virtual void showChangemapTeach() = 0;
    virtual void changeMapTeachEnd() = 0;
    virtual void showTeachMap() = 0;
    virtual void teachOpenBag() = 0;
    virtual void excuteComposTeach() = 0;
    // The HP, power and stamina pages, 2.75 s later.
    virtual void showStateTech() = 0;
    virtual void showNaiJiuDuTeach() = 0;
    // The attack lesson (also once the boat's first scene has taught moving), and its end.
    virtual void showAtkTeach() = 0;
    virtual void AtkTeachEnd() = 0;
    virtual void showTechRunImg() = 0;
    virtual void showChangeWepon() = 0;
    virtual void updateTeachMask() = 0;
    virtual void removeTeachPanel() = 0;
    virtual bool hasTeachPanel() const = 0;
    virtual void showTechEatImg() = 0;
};
