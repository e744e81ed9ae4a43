// The HUD's death panel and revival at home, the gathering's progress bar, the safe-room tip and the review
// and share tips. A part of GameView, which forwards the game's calls.
#pragma once

#include <optional>
#include <string>

#include "framework/Callback.h"

class GameView;
struct HudWidgets;

class HudDeathPanel {
public:
    HudDeathPanel(GameView& hud, const HudWidgets& widgets) : m_hud(hud), m_w(widgets) {}

    void answer();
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
    // The safe-room tip, once it is armed (the template's isCanShowSafeRoomTip, or armSafeRoomTip).
    void armSafeRoomTip() { isCanShowSafeRoomTip = true; }
    void showUnlockSafeTip();
    void hideUnlockSafeTio();
    // The review reward: 50 gold.
    void GetReward();
    void closeShredTip();

private:
    friend class GameView;  // the template field isCanShowSafeRoomTip

    GameView& m_hud;
    const HudWidgets& m_w;
    bool isCanShowSafeRoomTip = false;
};
