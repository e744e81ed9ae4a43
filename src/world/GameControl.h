// The game controller: one component (a Singleton) in the first scene, holding the HUD, the player and
// the current map, and answering where the player is. It lives as long as its scene.
//
// So far it holds what the player state and the save and rest dialogs ask of it: the HUD, the home-map
// test, the saved toast and the entry of the start-up chain. The chain itself, event dispatch, map
// switching and the per-frame rules join it with the world's own code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "framework/Singleton.h"
#include "views/hud/GameView.h"

class GameControl : public kro::Singleton<GameControl> {
public:
    engine::Ref<GameView> m_gameView;   // the in-game HUD while it is open
    std::string m_curMap;               // short name of the current map
    std::string m_homeMap = "CaveOut";  // first home-map name
    std::string m_homeMapTwo = "SafeRoom";

    // True at a home map: the current map's name holds m_homeMap or m_homeMapTwo, and not "CaveOutSide".
    bool isInHome() const;
    // Grants a bought shop pack: its gold, bag slots and items, and the mark of a one-time pack. It
    // does not save. The grants come with the shop; until then nothing is granted.
    void buySuccess(int32_t shopId);
    // Starts the game of the loaded player state. The start-up chain is not built yet: it only logs.
    void InitGame();
    // The saved toast on the HUD: "Progress saved!" ("当前游戏已保存!" in Chinese).
    void showSaveFail();
    // A message about the saves (SaveMessages: a save that failed, a damaged one) as a toast in the
    // player's language: on the HUD while a game runs, else over the top view (the title screen's
    // save-slot dialog).
    void showSaveMessage(std::string_view textKey);
};
