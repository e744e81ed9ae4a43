// The start-up chain of a game: InitGame, the four routines and onInitFinished.
#include <algorithm>

#include "actors/player/PlayerLogic.h"
#include "actors/teammates/TeammateManager.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "framework/LogScript.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "story/ActionCinemaManager.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/LightManager.h"
#include "world/LoadingView.h"
#include "world/MapScript.h"
#include "world/MapSwitch.h"
#include "world/TemplateCheck.h"
#include "world/WeatherManager.h"
#include "world/WeatherUnit.h"

using kro::Global;

namespace {

constexpr const char* kCaveExit = "Prefabs/map/CaveOutSide";
constexpr const char* kPlayerTemplate = "Prefabs/role";
constexpr int32_t kEditLessons = 15;  // lessons 0 to 14

// Compares whole paths, so a path that merely begins like an unlocked one does not count.
bool unlocked(const std::vector<std::string>& maps, std::string_view path) {
    return std::find(maps.begin(), maps.end(), path) != maps.end();
}

void hideWeather() {
    if (auto* weather = WeatherManager::Instance()) weather->isShowWeather(false);
}

}  // namespace

// The order of the tests matters: an unlocked cave exit outranks all prologue progress. Without
// it, nothing unlocked gives Tutorial, Tutorial alone gives Boat, and Tutorial with Boat gives
// Seaside_01.
GameControl::FirstMap GameControl::chooseFirstMap(const std::vector<std::string>& unlockedMaps) {
    if (unlocked(unlockedMaps, kCaveExit))
        return {unlocked(unlockedMaps, "Prefabs/map/SafeRoom") ? "Prefabs/map/SafeRoom" : "Prefabs/map/CaveOut", true,
                false, false};
    if (!unlocked(unlockedMaps, "Prefabs/map/Tutorial")) return {"Prefabs/map/Tutorial", false, true, false, true};
    if (unlocked(unlockedMaps, "Prefabs/map/Boat")) return {"Prefabs/map/Seaside_01", false, false, true, true};
    return {"Prefabs/map/Boat", false, true, true, true};
}

// Only checks, tears down and sets the state; the loading runs in routines, each of which starts
// the next: player, map, teammates, HUD, then onInitFinished. A failed step calls refuseStart and
// starts nothing further, so the chain ends there.
void GameControl::InitGame() {
    if (Global::m_runingMode == kro::Game_RuningMode_Edit) {
        initEditGame();
        return;
    }
    // One chain at a time: a second start while one runs, or while a map loads, would build a second
    // player or map.
    if (m_gameState == Game_State_init || m_maps->isSwitchingMap()) {
        engine::log::warn("a game is already starting or a map is loading; the start is ignored");
        return;
    }
    // Tested before the state becomes init and before anything is loaded. Refusing also ends a
    // game that is still running.
    if (auto broken = TemplateCheck::firstBroken(engine().resources())) {
        refuseStart(*broken);
        return;
    }
    if (m_gameState == Game_State_runing) endRunningGame();
    if (unlocked(PlayerData::m_curUnlockMap, kCaveExit))
        showLoading();
    else
        Global::m_isInTeach = true;
    // Set before the first routine starts, so that a second call during the loading is turned away
    // by the test above.
    m_gameState = Game_State_init;
    startRoutine("loadPlayer");
}

// The objects are fetched and destroyed first, because the map's object is reached through
// m_mapScript, which is reset right after. Either may be null when a start failed half way.
void GameControl::endRunningGame() {
    for (engine::GameObject* o : {playerObject(), m_mapScript ? &m_mapScript->gameObject() : nullptr})
        if (o) engine().destroy(o);
    m_playerControl.reset();
    m_mapScript.reset();
    m_maps->clear();
    TeammateManager::clear();
}

// Can be called at the check in InitGame or half way through the chain, so it also removes a
// player already created. The state goes back to none; left at init, it would block every later
// start.
void GameControl::refuseStart(const kro::StartFault::Broken& broken) {
    kro::StartFault::refuse(broken);
    endRunningGame();
    disLoading();
    m_gameState = Game_State_none;
    Global::m_isInTeach = false;
    kro::UI::UIManager::loadView(kro::UI::ui_view_mian, nullptr);
}

engine::Routine GameControl::loadPlayer() {
    kro::LogScript::Log("start load player");
    auto op = engine().resources().loadTemplateAsync(kPlayerTemplate);
    co_await engine::wait(op);
    engine::GameObject* role = op->result() ? engine().instantiate(*op->result()) : nullptr;
    // A failed load, a failed instantiation and a role without PlayerLogic all end as a null
    // handle, so the one test below covers the three.
    m_playerControl.reset(role ? role->getComponent<PlayerLogic>() : nullptr);
    if (!m_playerControl) {
        refuseStart({std::string(kPlayerTemplate) + ".json", "it gives no player"});
        co_return;
    }
    startRoutine("loadMap");
    kro::LogScript::Log("loadPlayer over");
    co_await engine::nextFrame();
}

// Runs after loadPlayer, so the player exists when the map is given its role. The choice of map
// rests on the unlocked maps as they stand at this moment.
engine::Routine GameControl::loadMap() {
    kro::LogScript::Log("start load Map");
    const FirstMap first = chooseFirstMap(PlayerData::m_curUnlockMap);
    if (first.home) {
        hideWeather();
        LightManager::closeDarekEft();
    }
    if (first.tutorial) Global::m_isInTeach = true;
    if (first.restartsPrologue) m_maps->forgetPrologueMaps();
    // Saved after the prologue maps are forgotten and before the wait for the template, so the
    // save already reflects that step.
    if (first.saveFirst) PlayerData::saveToFile();
    auto op = engine().resources().loadTemplateAsync(first.path);
    co_await engine::wait(op);
    engine::GameObject* map = op->result() ? engine().instantiate(*op->result()) : nullptr;
    // As with the player, a null handle stands for a template that did not load, gave no object or
    // has no MapScript at its root.
    m_mapScript.reset(map ? map->getComponent<MapScript>() : nullptr);
    if (!m_mapScript) {
        refuseStart({first.path + ".json", "it gives no map root"});
        co_return;
    }
    m_mapScript->m_PlayerRole.reset(playerObject());
    startRoutine("loadTeamPlayer");
    kro::LogScript::Log("loadMap over");
    co_await engine::nextFrame();
}

engine::Routine GameControl::loadTeamPlayer() {
    // A copy, because the routine is suspended between teammates: a change to
    // PlayerData::m_teammates in the meantime would otherwise upset the loop.
    const std::vector<std::string> names = PlayerData::m_teammates;
    for (const std::string& name : names) {
        TeammateManager::InstantiateTeammate(name);
        // One teammate a frame spreads the cost of creating them.
        co_await engine::nextFrame();
    }
    kro::LogScript::Log("TeamPlayer load over");
    // The flag was settled by InitGame and loadMap before this point. During the lessons the
    // weather is not started here, nor is game time resumed in loadUI.
    if (!Global::m_isInTeach) WeatherUnit::WeatherInit();
    startRoutine("loadUI");
    co_await engine::nextFrame();
}

engine::Routine GameControl::loadUI() {
    kro::UI::UIManager::setNextView(kro::UI::ui_view_game);
    // The cast gives null when no view was opened or when it is not a GameHud. The chain still
    // finishes then, and wireHud returns without adding anything.
    m_gameView.reset(dynamic_cast<GameHud*>(kro::UI::UIManager::loadView(nullptr)));
    if (GameHud* hud = m_gameView.get())
        hud->updatePlayerAttribute();
    else
        engine::log::error("the HUD could not be opened");
    if (!Global::m_isInTeach)
        if (auto* clock = TimeUnit::s_Instance()) clock->resumeGameTime();
    onInitFinished();
    co_await engine::nextFrame();
}

// Shared end of the normal chain and of initEditGame, so it may rely only on what both provide.
// Map, player and HUD are each tested for null, and the player's position is set only when there
// is a map.
void GameControl::onInitFinished() {
    disLoading();
    m_gameState = Game_State_runing;
    // Once, however many games this controller starts.
    ActionCinemaManager::removeFinishedCallBack({this, &GameControl::ActionCinemaFinished});
    ActionCinemaManager::addFinishedCallBack({this, &GameControl::ActionCinemaFinished});
    MapScript* map = m_mapScript.get();
    engine::GameObject* player = playerObject();
    wireHud();
    if (map) {
        map->m_PlayerRole.reset(player);
        const engine::GameObject* teach = map->m_teachPosition.get();
        // Until the move lesson is complete the player starts at the map's teaching position, if
        // it has one; otherwise at spawn point 0.
        if (player && teach && !PlayerData::isTeachComplete(kro::teachIdx_move))
            player->transform().setPosition(teach->transform().position());
        else if (player)
            player->transform().setPosition(map->getSpawnPosition(0));
        m_curMap = shortMapName(*map);
    }
    m_maps->bindPlace();
    LightManager::closeDarekEft();
    if (GameHud* hud = m_gameView.get()) hud->setTaskText();
}

// The two groups of hooks, in their order; listeners of one stick event run in the order added.
void GameControl::wireHud() {
    // Without a HUD nothing is wired; without a player only the controller's own hooks are. The
    // player's stick listeners are added first, so they run before the controller's onSticks
    // handlers for the same event.
    GameHud* view = m_gameView.get();
    PlayerLogic* player = m_playerControl.get();
    if (!view) return;
    if (player) {
        view->addMoveStickOnActiveDelegate({player, &PlayerLogic::MoveStivkActive});
        view->addMoveStickOnActiveDelegate({this, &GameControl::checkTeachFinish});
        view->addMoveStickDisActiveDelegate({player, &PlayerLogic::MoveStivkDisActive});
        view->addMoveStickDragDelegate({player, &PlayerLogic::onStickDrag});
        view->addAtkStickActiveDelegate({player, &PlayerLogic::AttackStickActive});
        view->addAtkStickCancelSelegate({player, &PlayerLogic::AttackCancel});
        view->addAtkStickDisActiveDelegate({player, &PlayerLogic::AcctackStickDisActive});
        view->addAtkStickDragDelegate({player, &PlayerLogic::onAttackStickDrag});
    }
    view->addRunBtnDelegate({this, &GameControl::onChagePlayerMoveState});
    view->addCollectBtnDelegate({this, &GameControl::CollectBtnSelected});
    view->addOptiondelegate({this, &GameControl::showOption});
    view->addGiveClickListener({this, &GameControl::ShowStoreHouse});

    view->addMoveStickOnActiveDelegate({this, &GameControl::onSticksActive});
    view->addAtkStickActiveDelegate({this, &GameControl::onSticksActive});
    view->addAtkStickDisActiveDelegate({this, &GameControl::onSticksDisActive});
    view->addMoveStickDragDelegate({this, &GameControl::onSticksDrag});
    view->addAtkStickDragDelegate({this, &GameControl::onSticksDrag});
    view->addChangeMapBtnClickListener({this, &GameControl::keyToNextMap});
    view->addMinMapShowTrigger({this, &GameControl::showMinMap});
    view->addTeammateClickDelegate({this, &GameControl::talkToTeammate});
}

// A development start: the map placed in the scene (tagged "Map"), the player tagged "Player", slot 0,
// test goods in the bag and every lesson done.
void GameControl::initEditGame() {
    // An empty write path is taken to mean that the loader has not run yet; it must run before the
    // save path is picked and the file loaded.
    if (Global::mWritePath.empty()) kro::Common::GameLoader::initData();
    Global::mCurSavePath = Global::mSavePath[0];
    PlayerData::loadFromFile();
    // Added after loadFromFile, so that the goods come on top of what slot 0 holds: one each of 33
    // to 39, then 30 of 40 and 20 of 9.
    for (int32_t id = 33; id <= 39; ++id) PlayerData::m_bagData.addMaterial(id, 1, nullptr);
    PlayerData::m_bagData.addMaterial(40, 30, nullptr);
    PlayerData::m_bagData.addMaterial(9, 20, nullptr);
    // A player already held is kept; the scene is searched only when there is none.
    if (!m_playerControl)
        if (auto* player = engine().findWithTag("Player")) m_playerControl.reset(player->getComponent<PlayerLogic>());
    if (auto* map = engine().findWithTag("Map")) {
        map->transform().setPosition({0, 0, 0});
        m_mapScript.reset(map->getComponent<MapScript>());
        if (auto* root = m_mapScript.get()) root->m_PlayerRole.reset(playerObject());
    }
    // Must come before onInitFinished, which reads the move lesson to decide where the player
    // stands.
    for (int32_t lesson = 0; lesson < kEditLessons; ++lesson) PlayerData::completeTeach(lesson);
    onInitFinished();
}
