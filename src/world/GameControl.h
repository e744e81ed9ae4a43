// The game controller: one component (a Singleton) in the first scene that starts a game and then holds
// it: the game state, the player, the current map root and the HUD. It lives as long as its scene.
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
// The controller is a front. Its own concerns are the start-up chain (GameControlStartup.cpp) and the
// bus listener with the distance-event dispatch (GameControlDispatch.cpp); every other method the
// game's design names on it is a short forwarder to the class of its concern, which owns that concern's
// state (GameControlFront.cpp; docs/layers.md lists them):
//
//   maps()       MapSwitch (world/)          map switching, the loading view, the map-state cache
//   stamina()    Stamina (world/)            stamina, its drains, the rest flags, the rest and run rules
//   gathering()  Gathering (world/)          gathering spots and fishing
//   arming()     Arming (actors/player/)     arming from the bag and the weapon's wear
//   shop()       ShopGrants (world/)         the shop's grants and the purchases' tips
//   teammates()  TeammateControl (actors/teammates/)  recruiting, talks, the teammates' places
//   floating()   FloatingTexts (world/)      damage numbers and speech bubbles
//   input()      InputBlocks (world/)        the HUD's counted input blocks
//   story()      StoryHooks (story/)         lessons, talk cinemas, tasks, scripted scenes, the prologue
//
// Code outside world/ that needs one of them reaches that class through its accessor; the HUD is
// reached through hud() (world/GameHud.h), never as a view.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "framework/Callback.h"
#include "framework/Singleton.h"
#include "framework/StartFault.h"
#include "story/ICheckFrame.h"
#include "world/Game_State.h"

class ActionCinema;
class Arming;
class FloatingTexts;
class GameHud;
class Gathering;
class InputBlocks;
class MapData;
class MapScript;
class MapSwitch;
class PlayerLogic;
class ShopGrants;
class Stamina;
class StoryHooks;
class StoryTasks;
class TaskTrigger;
class TalkCinemaDialog;
class TeammateControl;
class TeammateData;
class Weapon;
struct DistanceTriggerEvent;
struct PlayerDataChangedEvent;
namespace kro {
class DataBundle;
}

class GameControl : public kro::Singleton<GameControl>, public ICheckFrame {
public:
    // The first map of a started game, by the unlocked maps.
    struct FirstMap {
        std::string path;               // "Prefabs/map/<Name>"
        bool home = false;              // the weather is hidden and the darkness closed
        bool tutorial = false;          // the tutorial mode begins
        bool saveFirst = false;         // the player save is written before the map loads
        bool restartsPrologue = false;  // the prologue's maps start again from their content
    };

    GameControl();
    ~GameControl() override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // What the controller holds.
    Game_State gameState() const { return m_gameState; }
    GameHud* hud() const;                                   // the in-game HUD, from the chain's last step
    static GameHud* runningHud();                           // the controller's HUD, or null without either
    PlayerLogic* playerControl() const;                     // the player, from the chain's first step
    MapScript* mapScript() const;                           // the current map's root
    const std::string& curMap() const { return m_curMap; }  // short name of the current map
    engine::GameObject* playerObject() const;
    // A controller set up without the start-up chain (a development scene, a test's fixture, a
    // benchmark): the HUD, the player and the map placed by other means, the current map's short name and
    // the game state.
    void attachHud(GameHud* hud);
    void attachPlayer(PlayerLogic* player);
    void attachMap(MapScript* map);
    void setCurMap(std::string name) { m_curMap = std::move(name); }
    void setGameState(Game_State state) { m_gameState = state; }
    // A new current map root (its player link and the controller's map name with it); null when the
    // object has no root.
    MapScript* placeMap(engine::GameObject* map);
    // The map's name for the controller: its state file name up to the first '.'.
    static std::string shortMapName(const MapScript& map);
    // True at a home map: the current map's name holds m_homeMap or m_homeMapTwo, and not "CaveOutSide".
    bool isInHome() const;

    // The concerns.
    MapSwitch& maps() const { return *m_maps; }
    Stamina& stamina() const { return *m_stamina; }
    Gathering& gathering() const { return *m_gathering; }
    Arming& arming() const { return *m_arming; }
    ShopGrants& shop() const { return *m_shop; }
    TeammateControl& teammates() const { return *m_teammates; }
    FloatingTexts& floating() const { return *m_floating; }
    InputBlocks& input() const { return *m_input; }
    StoryHooks& story() const { return *m_story; }
    StoryTasks& tasks() const { return *m_tasks; }

    // Start-up (GameControlStartup.cpp): the game of the loaded player state (the Edit running mode: at
    // once, on the map placed in the scene), and the end of the chain.
    void InitGame();
    void onInitFinished();
    static FirstMap chooseFirstMap(const std::vector<std::string>& unlockedMaps);

    // The bus listener (GameControlDispatch.cpp): nothing until the game runs; then the HUD follows the
    // player state and tasks, and every "DistanceEvent" goes to the handler of its kind.
    void BroadcaseListener(const std::string& name, kro::DataBundle* bundle);
    void excuteRoleDistanceEvent(const DistanceTriggerEvent& e);

    // Listeners the HUD's sticks and buttons get.
    void onChagePlayerMoveState();
    void onSticksActive();
    void onSticksDrag(engine::Vec2 direction);
    void onSticksDisActive();
    void showOption();
    void showMinMap();

    // The per-frame step's work on every map: the timed production of the stove (refreshFood_zaotai),
    // then of the mechanics bench (refreshFood_gongzuo), by the rules of ProductionSlot.
    void refreshComposeData();
    void refreshFood_zaotai();
    void refreshFood_gongzuo();

    // Forwarders: stamina (Stamina).
    void refreshStamina(float dt);
    void refreshRestState();
    void comsumeNaliByAttack();
    // Map switching (MapSwitch).
    void showLoading();
    void disLoading();
    void setNextMap(const std::string& path, int32_t pos, bool showSwitch, bool showPick);
    void toNextMap();
    void keyToNextMap();
    void addMapData(const std::string& name, std::shared_ptr<MapData> data);
    std::shared_ptr<MapData> getMapDataByName(const std::string& name) const;
    bool saveMapData();
    bool isSwitchingMap() const;
    // The saved toast on the HUD: "Progress saved!" ("当前游戏已保存!" in Chinese).
    void showSaveFail();
    // A message about the saves (SaveMessages: a save that failed, a damaged one) as a toast in the
    // player's language: on the HUD while a game runs, else over the top view (the title screen's
    // save-slot dialog).
    void showSaveMessage(std::string_view textKey);
    // Gathering and fishing (Gathering).
    void CollectBtnSelected();
    bool checkCollectItem();
    void CollectTimeBack();
    void onCollectViewClose(const std::map<int32_t, int32_t>& left);
    void disCollecting();
    void startFishing();
    bool CheckCanFish();
    bool isFishing() const;
    void stopFishing();
    void resetFishTimeCount();
    void hideFishCountDown();
    void reelInEnded();
    void checkFishComplete();
    void fishCollect();
    static int32_t pickCatch(const std::vector<int32_t>& weights, int32_t r);
    static std::shared_ptr<Weapon> activeWeapon();
    static int32_t activeWeaponId();
    // Arming and wear (Arming).
    void checkWeapon();
    void deleDurial();
    void wearCurrentWeapon(bool bow);
    void returnSlotRounds(int32_t slot);
    // The shop's grants (ShopGrants).
    void buyCommodity(int32_t id);
    void buySuccesNoRmb(int32_t id) { buyCommodity(id); }
    void buySuccess(int32_t id);
    void grantPack(int32_t id);
    void CreateShopItem(int32_t id, std::optional<int32_t> refundShopId);
    void returnMoney(int32_t shopId);
    static void saveBuyCommodity(int32_t id);
    // Teammates (TeammateControl).
    void ShowStoreHouse();
    void talkToTeammate();
    void setTeammatePosistionInHome();
    static int32_t teamTalkCinema(const TeammateData& mate, int32_t day);
    TalkCinemaDialog* ShowTeamTalk(int32_t id, std::optional<kro::Callback<int32_t, int32_t>> callback);
    void excuteTeamEvent(int32_t cid, int32_t id);
    // Damage numbers and speech bubbles (FloatingTexts).
    void showPlayerOverHeadMsg(const std::string& text, float seconds);
    void canShowHeadTip();
    void desHeadTip();
    engine::GameObject* makeBubble(engine::GameObject* parent, const std::string& text, float seconds);
    void showDamage(int32_t damage, engine::Vec3 pos, const std::string& path, bool isTx);
    void showDamage();
    // Input blocks (InputBlocks).
    void disableInput(float seconds);
    void enableInput();
    // The story (StoryHooks) and its tasks (StoryTasks).
    void checkTeachFinish();
    void showAtkTeach();
    void atkTeachCmpt();
    void ActionCinemaFinished(ActionCinema* cinema);
    TalkCinemaDialog* showCinema(int32_t cinemaIdx, std::optional<kro::Callback<int32_t>> onEnd = std::nullopt,
                                 std::optional<kro::Callback<int32_t, int32_t>> onFrame = std::nullopt);
    void showTriggerCinema();
    void CinemaEnd(int32_t cid);
    void FrameChoose(int32_t cid, int32_t fid);
    // Looks the frame up; true.
    bool frameOnclick(int32_t cid, int32_t fid);
    // The gates of the talk dialog's choices (StoryHooks).
    bool GoodRepEnable(const kro::Common::CinemaFrame& cf) override;
    bool BadRepEnable(const kro::Common::CinemaFrame& cf) override;
    bool ItemEnable(const kro::Common::CinemaFrame& cf) override;
    bool teammateEnable(int32_t cinemaIdx) override;
    void completeTask(int32_t taskIdx);
    void completeTask(const std::vector<int32_t>& taskIdxs);
    void loadStartCinme();
    void showCinemaThr();
    void destoryMap();
    void cameraShake();
    void executeTaskTrigger(TaskTrigger* trigger, bool displyrightnow);
    void refreshTask();
    void changeMapTech2();
    void createWaterEff();
    void desWaterEff();
    void changeStartMap();

private:
    engine::Routine loadPlayer();
    engine::Routine loadMap();
    engine::Routine loadTeamPlayer();
    engine::Routine loadUI();
    void initEditGame();
    // Removes the player and the map of a running game before another starts.
    void endRunningGame();
    // A game that cannot start on broken content: the fault is told, whatever was made goes, and the
    // title screen comes back with the message.
    void refuseStart(const kro::StartFault::Broken& broken);
    void wireHud();

    // Handlers of the "DistanceEvent" kinds that are the controller's own; the others go to the
    // concern of their trigger.
    void workBenchEvent(const DistanceTriggerEvent& e);
    void mapEntranceEvent(const DistanceTriggerEvent& e);
    void overHeadMsgEvent(const DistanceTriggerEvent& e);
    void lightEvent(const DistanceTriggerEvent& e);
    void uiNodeEvent(const DistanceTriggerEvent& e);
    // "PlayerDataChanged" of the player state.
    void playerDataChanged(const PlayerDataChangedEvent& e);
    void workBenchBuilt(int32_t bench);

    Game_State m_gameState = Game_State_none;
    engine::Ref<GameHud> m_gameView;
    engine::Ref<PlayerLogic> m_playerControl;
    engine::Ref<MapScript> m_mapScript;
    std::string m_curMap;
    std::string m_homeMap = "CaveOut";  // first home-map name
    std::string m_homeMapTwo = "SafeRoom";

    std::unique_ptr<MapSwitch> m_maps;
    std::unique_ptr<Stamina> m_stamina;
    std::unique_ptr<Gathering> m_gathering;
    std::unique_ptr<Arming> m_arming;
    std::unique_ptr<ShopGrants> m_shop;
    std::unique_ptr<TeammateControl> m_teammates;
    std::unique_ptr<FloatingTexts> m_floating;
    std::unique_ptr<InputBlocks> m_input;
    std::unique_ptr<StoryHooks> m_story;
    std::unique_ptr<StoryTasks> m_tasks;
};
