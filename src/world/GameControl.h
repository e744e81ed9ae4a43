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
// A map switch goes through the loading view (at least 2 s of scaled time) and arrives at the
// entrance's spawn point; one switch loads at a time. Every map state visited on the way is cached, and
// only the arrival at a home map writes them all and then the player save ("Progress saved!" 3.5 s
// later); the home map's own state stays cached, so what happens at home after the save is kept.
//
// The controller's concerns are split by the subsystem that owns them: the start-up chain
// (GameControlStartup.cpp), the bus listener and the distance-event dispatch with talk bubbles and
// damage numbers (GameControlDispatch.cpp), the per-frame timed production (GameControlCompose.cpp),
// stamina and the rest flags (GameControlStamina.cpp), gathering and fishing (GameControlCollect.cpp),
// map switching (GameControlMap.cpp), the story's hooks (story/GameControlStory.cpp), teammates
// (actors/teammates/GameControlTeammate.cpp) and arming (actors/player/GameControlWeapon.cpp).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/player/PlayerLogic.h"
#include "engine/scene/Ref.h"
#include "framework/Callback.h"
#include "framework/DataBundle.h"
#include "framework/Singleton.h"
#include "framework/StartFault.h"
#include "framework/TimeCounter.h"
#include "state/PlayerDataChangedEvent.h"
#include "views/hud/GameView.h"
#include "world/DistanceTriggerEvent.h"
#include "world/Game_State.h"
#include "world/MapData.h"
#include "world/MapScript.h"

namespace kro::Common {
class TaskData;
}
class ActionCinema;
class CinemaTrigger;
class CollectArea;
class TaskTrigger;
class TeammateData;
class TalkCinemaDialog;
class Weapon;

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
    engine::Ref<engine::GameObject> m_shopCanvas;                     // the open shop's panel, for purchase tips
    engine::Ref<PlayerLogic> m_playerControl;                         // the player, from the chain's first step
    engine::Ref<MapScript> m_mapScript;                               // the current map's root
    engine::Ref<engine::GameObject> m_loading;                        // the loading view while it is up
    std::vector<std::string> m_needHiedWeatherMapName;                // map paths where the darkness is closed
    std::string m_nextMap;                                            // path of the map to switch to
    engine::Ref<engine::GameObject> m_CurrChatTeamer;                 // the teammate in talk range
    std::map<std::string, std::shared_ptr<MapData>> m_cachedMapData;  // by state file name
    int32_t m_nextMapPos = 0;                                         // spawn point on the target
    std::string m_curMap;                                             // short name of the current map
    std::string m_homeMap = "CaveOut";                                // first home-map name
    std::string m_homeMapTwo = "SafeRoom";
    // Stamina (GameControlStamina.cpp): not saved, full with every controller.
    float m_naili = 100;                        // 0..100
    float m_comsumeNaliByAtk = 10;              // stamina a released attack costs
    float m_nailiTimer = 0;                     // seconds since stamina was last spent
    int32_t m_naiLiHuifu = 2;                   // seconds without drain before it regains
    int32_t m_naiLiHuifuSpeed = 10;             // regained per second
    int32_t m_naiLiRunSpeed = 2;                // drained per second of running
    int32_t m_naiLiAtkSpeed = 2;                // drained per second of holding a charge
    bool m_isInAttacking = false;               // the attack stick is held for a charge (set by the player)
    float m_showDamageDelay = 0.15f;            // seconds between damage numbers
    float m_showDamageDelayTimer = 0;           // seconds since the last one
    int32_t m_inputBlocks = 0;                  // disableInput calls not yet released
    bool m_isShowHeadTip = true;                // a bubble over the player may show
    engine::Ref<engine::GameObject> m_headTip;  // the bubble over the player
    int32_t m_curTipNum = 0;                    // area names on screen
    bool pickItemView = true;                   // leaving home first opens the expedition page
    bool m_showEntranceSwitch = false;          // the change-map button first offers the entrance choice
    std::string m_nextMapName;                  // display name of the target
    float loadtime = 0;                         // scaled seconds when the last map load began
    float m_minLoadTime = 2;                    // seconds the loading view stays up at least
    int32_t m_tempDamage = 0;                   // the deferred damage number, 0: none
    engine::Vec3 m_tempPos{};

    GameControl();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The per-frame stamina rules (dt in scaled seconds): running and holding a charge drain it, 2 s
    // after the last drain it regains; at 0 the HUD falls back to walking. The drains and the HUD wait
    // for the HUD; regaining does not.
    void refreshStamina(float dt);
    // The fatigue and rested flags from the game time since the last rest, and the HUD's badges.
    void refreshRestState();
    // The per-frame step's work on every map: the timed production of the stove (refreshFood_zaotai),
    // then of the mechanics bench (refreshFood_gongzuo), by the rules of ProductionSlot.
    void refreshComposeData();
    void refreshFood_zaotai();
    void refreshFood_gongzuo();

    // True at a home map: the current map's name holds m_homeMap or m_homeMapTwo, and not "CaveOutSide".
    bool isInHome() const;
    // The shop's grants (views/trade/GameControlShop.cpp). Ids are shop entry ids; an id the shop table
    // lacks gives nothing.
    // Pays and grants a gold entry (bag slots, a blueprint unless owned, the rifle set); nothing for an
    // entry that is not gold or that the gold does not reach. Always ends with "BROADCAST_ButEvent".
    void buyCommodity(int32_t id);
    void buySuccesNoRmb(int32_t id) { buyCommodity(id); }
    // The grant of a real-money pack bought away from home and replayed by the save's load: the charge
    // success for analytics, then grantPack. No sound, no save, no broadcast (the loader saves once).
    void buySuccess(int32_t id);
    // A real-money pack by the pack table (ShopPack): gold, bag slots, each blueprint through
    // CreateShopItem, items into the home store; then the mark of a one-time entry.
    void grantPack(int32_t id);
    // Gives blueprint `id` into the home store, or, when one is owned already, refunds the price of the
    // gold entry that sells it (by its shop id, so in every language; none: no refund).
    void CreateShopItem(int32_t id, std::optional<int32_t> refundShopId);
    // Adds the price of shop entry shopId to the gold and broadcasts "BROADCAST_ButEvent".
    void returnMoney(int32_t shopId);
    // Marks a one-time entry as bought (one flag per id: ids 32 apart stay apart).
    static void saveBuyCommodity(int32_t id);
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

    // Map switching. The target (a path, its spawn point, whether the change-map button offers the
    // entrance choice, and whether leaving home first opens the expedition page).
    void setNextMap(const std::string& path, int32_t pos, bool showSwitch, bool showPick);
    // Switches to the target: refused while another switch loads, for no target (the world map opens)
    // and for a locked one; leaving home with the page due opens it first.
    void toNextMap();
    // The change-map button: the entrance choice when the entrance offers it, else the switch.
    void keyToNextMap();
    // The map-state cache: a name already cached keeps its state (with a log line).
    void addMapData(const std::string& name, std::shared_ptr<MapData> data);
    std::shared_ptr<MapData> getMapDataByName(const std::string& name) const;
    // Writes every cached map state, then the player save; the current map's state stays cached. False,
    // with the save-failed message to the player, when a file could not be written (what could be
    // written is).
    bool saveMapData();
    // The saved toast on the HUD: "Progress saved!" ("当前游戏已保存!" in Chinese).
    void showSaveFail();
    // A message about the saves (SaveMessages: a save that failed, a damaged one) as a toast in the
    // player's language: on the HUD while a game runs, else over the top view (the title screen's
    // save-slot dialog).
    void showSaveMessage(std::string_view textKey);
    // A switch is loading its map.
    bool isSwitchingMap() const { return m_switching; }

    // Listeners the HUD's sticks and buttons get.
    void onChagePlayerMoveState();
    void onSticksActive();
    void onSticksDrag(engine::Vec2 direction);
    void onSticksDisActive();
    void showOption();
    void showMinMap();
    // Gathering (GameControlCollect.cpp). The collect button: the tool check, then the timed gather (or
    // fishing at a fishing spot). True when the weapon in the active slot is one of the current spot's
    // tools, else the spot's error toast.
    void CollectBtnSelected();
    bool checkCollectItem();
    // The gather's bar is full: the goods go into the bag (at home into the storehouse), or to the
    // pick-up dialog away from home unless they are one kind that fits and the collect lesson is done.
    void CollectTimeBack();
    // The pick-up dialog of a gather closed with what was left there.
    void onCollectViewClose(const std::map<int32_t, int32_t>& left);
    // A running gather ends without its goods (a stick was touched or dragged).
    void disCollecting();
    // Fishing: casting or reeling in (the collect and fishing buttons), whether a line is out, ending it,
    // a missed bite (the bite timer starts again), the end of reeling in (the player's body finished the
    // reel-in: the player stands by, then checkFishComplete), and the catch.
    void startFishing();
    bool CheckCanFish();
    bool isFishing() const;
    void stopFishing();
    void resetFishTimeCount();
    void hideFishCountDown();
    void reelInEnded();
    void checkFishComplete();
    void fishCollect();
    // The catch of a draw r (0 up to the weights' sum): the first index whose running total of weights
    // is above r; -1 when there is none.
    static int32_t pickCatch(const std::vector<int32_t>& weights, int32_t r);
    // The weapon in the active slot and its definition id (-1 for none): what the tool checks test.
    static std::shared_ptr<Weapon> activeWeapon();
    static int32_t activeWeaponId();
    bool m_isCollecting = false;                 // a timed gather runs
    std::shared_ptr<kro::TimeCounter> m_fishTc;  // the bite's 5 s, made on the first cast
    // Story: the move stick's first touch ends the move lesson; the end of a scripted scene; talk
    // cinemas; tasks completed.
    void checkTeachFinish();
    void ActionCinemaFinished(ActionCinema* cinema);
    // Opens the talk dialog for the cinema, with the caller's end and frame listeners; answers the
    // dialog, or null (no talk dialog yet, or the cinema refused).
    TalkCinemaDialog* showCinema(int32_t cinemaIdx, std::optional<kro::Callback<int32_t>> onEnd = std::nullopt,
                                 std::optional<kro::Callback<int32_t, int32_t>> onFrame = std::nullopt);
    // The cinema of the talk trigger the player stands at (the HUD's talk button): on a trader, with the
    // trader's listeners; a trader whose talk cannot open shows its offers at once.
    void showTriggerCinema();
    engine::Ref<CinemaTrigger> m_curCinemaTrigger;  // the talk trigger the player stands at
    // Completes a task (story/GameControlTasks.cpp): records it, queues its tip on the HUD with its rewards
    // (and those of its children whose targets are met), which the player takes in the pick-up dialog,
    // announces a main task's next one, shows its finished cinema, then completes whatever is done by
    // itself now. A child pays with its parent; a task completed already pays nothing again.
    void completeTask(int32_t taskIdx);
    // The same for several tasks in order, each with the rewards of all its children.
    void completeTask(const std::vector<int32_t>& taskIdxs);
    // At a task giver: hands in every task it receives that can be handed in, hands out the first of its
    // tasks not completed when it can, and shows the cinema of what happened (else its default one): at
    // once after a hand-in or with displyrightnow, else on the HUD's talk button.
    void executeTaskTrigger(TaskTrigger* trigger, bool displyrightnow);
    // Tells the task listeners ("TaskChanged" with -1); called by name after every map switch.
    void refreshTask();
    // The prologue's map switches: from the ship cinematic to the boat, and from the boat to the first
    // landing ("Prefabs/map/Seaside_01", spawn point 1).
    void changeMapTech2();
    void changeStartMap();
    // Teammates: the teammate panel's give and treat buttons, the teammate buttons, and the teammates'
    // places at home (the map's children "teammate_p0", "teammate_p1", ...). The talk is the reward talk
    // two survived days after the last reward, else the on-task or the plain one; with nobody in talk
    // range nothing opens.
    void ShowStoreHouse();
    void talkToTeammate();
    void setTeammatePosistionInHome();
    // The talk cinema of the teammate on that survived day: the reward talk, the on-task or the plain one.
    static int32_t teamTalkCinema(const TeammateData& mate, int32_t day);
    // Opens the talk cinema dialog on the cinema, with the listener of its frames' events; the dialog
    // (null when it cannot be opened).
    TalkCinemaDialog* ShowTeamTalk(int32_t id, std::optional<kro::Callback<int32_t, int32_t>> callback);
    // A frame event of the teammate talk: the reward (one of its reward items into the home store) or
    // the carry check (the teammate panel for HP under 10 % or no power, else the teammate goes along).
    void excuteTeamEvent(int32_t cid, int32_t id);
    // Arming: away from home fills the empty weapon slots from the bag and loads each slot's weapon
    // with ammunition of its kind from the bag, 30 rounds a slot at most.
    void checkWeapon();
    // A strike of the player's hit boxes wears the weapon in use (bows wear at the end of their shot).
    void deleDurial();
    // Wears the weapon in use by its definition's step, with the low-durability toast; at 0 it leaves
    // use (a weapon that cannot be repaired also leaves its slot and the store) and its loaded rounds go
    // back to the store at home, else to the bag. The bow's wear has its own toast wordings.
    void wearCurrentWeapon(bool bow);
    // The slot's loaded rounds back to the store (at home) or the bag; the slot is left unloaded.
    void returnSlotRounds(int32_t slot);
    // A released attack costs m_comsumeNaliByAtk stamina (never below 0).
    void comsumeNaliByAttack();

    // The bus listener: nothing until the game runs; then the HUD follows the player state and tasks,
    // and every "DistanceEvent" goes to the handler of its kind (excuteRoleDistanceEvent).
    void BroadcaseListener(const std::string& name, kro::DataBundle* bundle);
    void excuteRoleDistanceEvent(const DistanceTriggerEvent& e);
    // A bubble over the player for that many seconds, when bubbles may show and none is up; the next
    // may show once the time is over.
    void showPlayerOverHeadMsg(const std::string& text, float seconds);
    void canShowHeadTip() { m_isShowHeadTip = true; }
    // Removes the bubble over the player, if any.
    void desHeadTip();
    // A speech bubble ("Prefabs/talkOverHead") under the parent, destroyed after the seconds.
    engine::GameObject* makeBubble(engine::GameObject* parent, const std::string& text, float seconds);
    // A floating damage number at a position ("Prefabs/normalDamage", ...); numbers that are not effects
    // come at most one per m_showDamageDelay, a later one waiting 0.2 s (only the latest waits, and it
    // shows once).
    void showDamage(int32_t damage, engine::Vec3 pos, const std::string& path, bool isTx);
    void showDamage();
    // The HUD's input off (back on after seconds when above 0), and on. Blocks are counted: the input
    // comes back when every block is released, so a stun's timed release never frees a scene's block.
    void disableInput(float seconds);
    void enableInput();

private:
    engine::Routine loadPlayer();
    engine::Routine loadMap();
    engine::Routine loadTeamPlayer();
    engine::Routine loadUI();
    engine::Routine loadDynicMap();
    engine::Routine loadTeachMap2();
    void initEditGame();
    // Removes the player and the map of a running game before another starts.
    void endRunningGame();
    // A game that cannot start on broken content: the fault is told, whatever was made goes, and the
    // title screen comes back with the message.
    void refuseStart(const kro::StartFault::Broken& broken);
    void wireHud();
    engine::GameObject* playerObject() const;
    // A new current map root, from a loaded template at the origin; null when it has none.
    MapScript* placeMap(engine::GameObject* map);
    // What outlives a map must not point into it: the context buttons, a gather, fishing, light holes.
    void leaveMap();
    // The HUD's bag button for the current map; at a home map the bag goes to the storehouse and the
    // teammates to their places. True at home.
    bool bindPlace();

    // Handlers of the "DistanceEvent" kinds.
    void workBenchEvent(const DistanceTriggerEvent& e);
    void mapEntranceEvent(const DistanceTriggerEvent& e);
    void overHeadMsgEvent(const DistanceTriggerEvent& e);
    void lightEvent(const DistanceTriggerEvent& e);
    void uiNodeEvent(const DistanceTriggerEvent& e);
    void teammateTalkEvent(const DistanceTriggerEvent& e);
    // The kinds whose triggers come with their own subsystems: talk cinemas, tasks, scripted scenes and
    // task checks (story), gathering spots, recruiting.
    void cinemaTriggerEvent(const DistanceTriggerEvent& e);
    void taskTriggerEvent(const DistanceTriggerEvent& e);
    void actionCinemaEvent(const DistanceTriggerEvent& e);
    void taskCheckEvent(const DistanceTriggerEvent& e);
    // The tip of a completed task with its rewards, a main task's next one, its finished cinema.
    void announceCompletion(const kro::Common::TaskData& task, std::map<int32_t, int32_t> rewards);
    void collectAreaEvent(const DistanceTriggerEvent& e);
    void teammateTriggerEvent(const DistanceTriggerEvent& e);
    // "BROADCAST_AttackEvent": the teammate in use fights what the player fights.
    void teammateAttackEvent(kro::DataBundle* bundle);
    // The position of the home map's child "teammate_p" + i; none when the map lacks it.
    std::optional<engine::Vec2> teammateHomePosition(size_t i) const;
    // "PlayerDataChanged" of the player state.
    void playerDataChanged(const PlayerDataChangedEvent& e);
    void workBenchBuilt(int32_t bench);

    // Gathering: the current spot of the map; the collect button handed to the first queued spot (or
    // hidden); a toast of a text key over the HUD; goods given (at home into the storehouse, away into
    // the bag and what does not fit to the pick-up dialog); the pick-up dialog opened (a gather's closes
    // into onCollectViewClose); a rod's wear after a reel-in.
    CollectArea* currentSpot() const;
    void handOnCollectButton(MapScript& map);
    void collectToast(const std::string& key) const;
    void giveGoods(int32_t id, int32_t count);
    void openPickUp(std::map<int32_t, int32_t> goods, bool fromSpot);
    void showFishCountDown(kro::TimeCounter& counter);
    // The reel-in played on the player's body (ended at once by a body that cannot play it).
    void reelIn();
    void wearRod(Weapon& rod);
    // A charge is held: the player set m_isInAttacking and its charged attack runs.
    bool isChargingAttack() const;

    bool m_switching = false;  // a switch is loading its map
    // HUD nodes that UI-node triggers of this map switched on entering, with the state they were given.
    std::vector<std::pair<std::string, bool>> m_uiNodesEntered;
};
