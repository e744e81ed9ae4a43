// The game controller: one component (a Singleton) in the first scene that starts a game and then holds
// it: the game state, the player, the current map root, the HUD and the cache of visited maps' states.
// It lives as long as its scene.
//
// A game starts with InitGame (the save-slot dialog for a resumed game, the opening cinematic for a new
// one): the loading view comes up (or, while the cave exit is locked, the tutorial mode begins) and four
// routines run in a chain, each starting the next by name: the player ("Prefabs/role"), the first map
// (by the unlocked maps, chooseFirstMap), the teammates and the weather, the HUD and the clock. The
// chain ends in onInitFinished, which wires the HUD's sticks and buttons to the player and to the
// controller, places the player on spawn point 0 and sets the state to running; bus events are ignored
// until then. A second InitGame while the chain runs is refused; one during a running game first
// removes that game's player and map.
//
// The controller's concerns are split by the subsystem that owns them: the start-up chain
// (GameControlStartup.cpp), gathering (GameControlCollect.cpp), map switching (GameControlMap.cpp), the
// story's hooks (story/GameControlStory.cpp), teammates (actors/teammates/GameControlTeammate.cpp) and arming
// (actors/player/GameControlWeapon.cpp).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/player/PlayerLogic.h"
#include "engine/scene/Ref.h"
#include "framework/DataBundle.h"
#include "framework/Singleton.h"
#include "views/hud/GameView.h"
#include "world/Game_State.h"
#include "world/MapData.h"
#include "world/MapScript.h"

class ActionCinema;

class GameControl : public kro::Singleton<GameControl> {
public:
    // The first map of a started game, by the unlocked maps.
    struct FirstMap {
        std::string path;        // "Prefabs/map/<Name>"
        bool home = false;       // the weather is hidden and the darkness closed
        bool tutorial = false;   // the tutorial mode begins
        bool saveFirst = false;  // the player save is written before the map loads
    };

    Game_State m_gameState = Game_State_none;
    engine::Ref<GameView> m_gameView;                                 // the in-game HUD, from the chain's last step
    engine::Ref<PlayerLogic> m_playerControl;                         // the player, from the chain's first step
    engine::Ref<MapScript> m_mapScript;                               // the current map's root
    engine::Ref<engine::GameObject> m_loading;                        // the loading view while it is up
    std::map<std::string, std::shared_ptr<MapData>> m_cachedMapData;  // by state file name
    std::string m_curMap;                                             // short name of the current map
    std::string m_homeMap = "CaveOut";                                // first home-map name
    std::string m_homeMapTwo = "SafeRoom";

    GameControl();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // True at a home map: the current map's name holds m_homeMap or m_homeMapTwo, and not "CaveOutSide".
    bool isInHome() const;
    // Grants a bought shop pack: its gold, bag slots and items, and the mark of a one-time pack. It
    // does not save. The grants come with the shop; until then nothing is granted.
    void buySuccess(int32_t shopId);
    // Starts the game of the loaded player state (the Edit running mode: at once, on the map placed in
    // the scene).
    void InitGame();
    // The end of the start-up chain.
    void onInitFinished();
    static FirstMap chooseFirstMap(const std::vector<std::string>& unlockedMaps);
    // The map's name for the controller: its state file name up to the first '.'.
    static std::string shortMapName(const MapScript& map);

    // "Prefabs/LoadingView", kept as m_loading; disLoading lets it go.
    void showLoading();
    void disLoading();

    // The map-state cache: a name already cached keeps its state (with a log line).
    void addMapData(const std::string& name, std::shared_ptr<MapData> data);
    std::shared_ptr<MapData> getMapDataByName(const std::string& name) const;
    // The saved toast on the HUD: "Progress saved!" ("当前游戏已保存!" in Chinese).
    void showSaveFail();
    // A message about the saves (SaveMessages: a save that failed, a damaged one) as a toast in the
    // player's language: on the HUD while a game runs, else over the top view (the title screen's
    // save-slot dialog).
    void showSaveMessage(std::string_view textKey);

    // Listeners the HUD's sticks and buttons get.
    void onChagePlayerMoveState();
    void onSticksActive();
    void onSticksDrag(engine::Vec2 direction);
    void onSticksDisActive();
    void showOption();
    void showMinMap();
    // Gathering: the HUD's collect button.
    void CollectBtnSelected();
    // Map switching: the HUD's change-map button.
    void keyToNextMap();
    // Story: the move stick's first touch ends the move lesson; the end of a scripted scene.
    void checkTeachFinish();
    void ActionCinemaFinished(ActionCinema* cinema);
    // Teammates: the teammate panel's give and treat buttons, the teammate buttons, and the teammates'
    // places at home.
    void ShowStoreHouse();
    void talkToTeammate();
    void setTeammatePosistionInHome();
    // Arming: fills the empty weapon slots from the bag on a field map.
    void checkWeapon();

    // The bus listener: nothing until the game runs; then the HUD follows the player state and tasks.
    void BroadcaseListener(const std::string& name, kro::DataBundle* bundle);

private:
    engine::Routine loadPlayer();
    engine::Routine loadMap();
    engine::Routine loadTeamPlayer();
    engine::Routine loadUI();
    void initEditGame();
    // Removes the player and the map of a running game before another starts.
    void endRunningGame();
    void wireHud();
    engine::GameObject* playerObject() const;
};
