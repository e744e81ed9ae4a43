/*
 * Builds the objects that own the game's separate concerns, registers the routines and messages
 * that can be started by name, and holds the links to player, map and HUD. start subscribes the
 * bus listener and onDestroy takes it off again, while update drives the timed work each frame.
 * The links can be null before a game is set up, so the methods here test them before use. The
 * stick and button handlers at the end act through the HUD, the player or the dialog manager.
 */
#include "world/GameControl.h"

#include <algorithm>

#include "actors/player/Arming.h"
#include "actors/player/PlayerLogic.h"
#include "actors/teammates/TeammateControl.h"
#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "framework/uiParam.h"
#include "services/AdsScript.h"
#include "services/FaceBookUtils.h"
#include "state/PlayerData.h"
#include "state/ProductionSlot.h"
#include "story/StoryHooks.h"
#include "story/StoryTasks.h"
#include "world/FloatingTexts.h"
#include "world/GameHud.h"
#include "world/Gathering.h"
#include "world/InputBlocks.h"
#include "world/MapScript.h"
#include "world/MapSwitch.h"
#include "world/MianCamera.h"
#include "world/ShopGrants.h"
#include "world/Stamina.h"

// The list belongs to MapSwitch, not to this component, so a custom reader fills it there. This
// relies on the constructor having made m_maps before fields are read.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<GameControl>("GameControl")
        .custom("m_needHiedWeatherMapName", [](GameControl& gc, const nlohmann::json& v, engine::FieldContext& ctx) {
            engine::readField(v, gc.maps().hiddenWeatherMaps(), ctx);
        });
});

using kro::Common::GameData;

// The concerns receive a controller that is still being built, in the order the header declares
// them. Their constructors must not use a concern that is declared after their own.
GameControl::GameControl()
    : m_maps(std::make_unique<MapSwitch>(*this)),
      m_stamina(std::make_unique<Stamina>(*this)),
      m_gathering(std::make_unique<Gathering>(*this)),
      m_arming(std::make_unique<Arming>(*this)),
      m_shop(std::make_unique<ShopGrants>()),
      m_teammates(std::make_unique<TeammateControl>(*this)),
      m_floating(std::make_unique<FloatingTexts>(*this)),
      m_input(std::make_unique<InputBlocks>(*this)),
      m_story(std::make_unique<StoryHooks>(*this)),
      m_tasks(std::make_unique<StoryTasks>(*this)) {
    // These strings are the only link to the delayed and chained calls: FloatingTexts invokes
    // "canShowHeadTip" and "showDamage", for example. Renaming one side alone still compiles.
    onRoutine("loadPlayer", [this] { return loadPlayer(); });
    onRoutine("loadMap", [this] { return loadMap(); });
    onRoutine("loadTeamPlayer", [this] { return loadTeamPlayer(); });
    onRoutine("loadUI", [this] { return loadUI(); });
    onMessage("showSaveFail", [this] { showSaveFail(); });
    onMessage("refreshTask", [this] { refreshTask(); });
    onMessage("canShowHeadTip", [this] { canShowHeadTip(); });
    onMessage("showDamage", [this] { showDamage(); });
    onMessage("enableInput", [this] { enableInput(); });
    onMessage("showCinemaThr", [this] { showCinemaThr(); });
    onMessage("destoryMap", [this] { destoryMap(); });
    onMessage("cameraShake", [this] { cameraShake(); });
}

// Defined here because the header only forward-declares the concern classes, and unique_ptr needs
// the complete types to delete them.
GameControl::~GameControl() = default;

void GameControl::awake() {
    Singleton::awake();
    // A second controller that did not become the instance stops here, so it neither sets up the
    // services again nor starts another game.
    if (s_Instance() != this) return;
    FaceBookUtils::initFacebookSdk();
    AdsScript::initAds();
    if (kro::Global::m_runingMode == kro::Game_RuningMode_Edit) InitGame();
}

void GameControl::start() {
    for (const std::string* name :
         {&GameData::BROADCAST_DistanceEvent, &GameData::BROADCAST_PlayerDataChanged, &GameData::BROADCAST_taskChanged,
          &GameData::BROADCAST_AttackEvent, &GameData::BROADCAST_addDialg, &GameData::BROADCAST_CameraShake})
        kro::BroadcastCenter::addListener(*name, {this, &GameControl::BroadcaseListener});
    // Marks the tasks below m_TestTaskIdx as done: 4 completes tasks 1, 2 and 3, while 0 or 1
    // completes none.
    if (const MianCamera* camera = MianCamera::Instance())
        for (int32_t task = 1; task < camera->m_TestTaskIdx; ++task) PlayerData::setCompleteTask(task);
}

// Nothing here tests the game state, so this work goes on before a game runs too.
void GameControl::update() {
    const float dt = engine::Time::deltaTime();
    m_floating->update(dt);
    // The rest flags, then production, then stamina.
    refreshRestState();
    refreshComposeData();
    refreshStamina(dt);
}

void GameControl::onDestroy() {
    Singleton::onDestroy();
    // Must name the same object and method that start registered, or the bus would keep a listener
    // to a destroyed controller.
    kro::BroadcastCenter::removeAllListenersByActions({this, &GameControl::BroadcaseListener});
}

GameHud* GameControl::hud() const { return m_gameView.get(); }
PlayerLogic* GameControl::playerControl() const { return m_playerControl.get(); }
MapScript* GameControl::mapScript() const { return m_mapScript.get(); }

engine::GameObject* GameControl::playerObject() const {
    auto* player = m_playerControl.get();
    return player ? &player->gameObject() : nullptr;
}

void GameControl::attachHud(GameHud* hud) { m_gameView.reset(hud); }
void GameControl::attachPlayer(PlayerLogic* player) { m_playerControl.reset(player); }
void GameControl::attachMap(MapScript* map) { m_mapScript.reset(map); }

// Needs the player to be attached first, since the map gets its player link here, and
// DistanceTriggerGrid wakes nothing by distance while that link is null. An object without a
// MapScript clears the held map, but m_curMap keeps its former name.
MapScript* GameControl::placeMap(engine::GameObject* map) {
    m_mapScript.reset(map ? map->getComponent<MapScript>() : nullptr);
    MapScript* root = m_mapScript.get();
    if (!root) return nullptr;
    root->m_PlayerRole.reset(playerObject());
    m_curMap = shortMapName(*root);
    return root;
}

// "CaveOut.json" becomes "CaveOut". A name without a dot is kept whole, because find then returns
// npos and substr takes everything.
std::string GameControl::shortMapName(const MapScript& map) {
    return map.m_savedFileName.substr(0, map.m_savedFileName.find('.'));
}

// Names match by substring, so "CaveOutSide" would count as home through "CaveOut" if it were not
// excluded.
bool GameControl::isInHome() const {
    const bool home = m_curMap.find(m_homeMap) != std::string::npos || m_curMap.find(m_homeMapTwo) != std::string::npos;
    return home && m_curMap.find("CaveOutSide") == std::string::npos;
}

void GameControl::showSaveFail() {
    if (GameHud* hud = m_gameView.get())
        hud->showDefaultToast(kro::Common::CodeTexts::get(kro::Common::CodeText::progressSaved));
}

void GameControl::showSaveMessage(std::string_view textKey) {
    const std::string text = kro::Common::GameData::getMsgBykeyStr(textKey);
    if (GameHud* hud = m_gameView.get()) {
        hud->showDefaultToast(text);
        return;
    }
    // With no HUD the toast needs a "Canvas" under the top view. If the view or the canvas is
    // missing, the message goes to the log alone.
    engine::GameObject* top = kro::UI::UIManager::GetCurrViewObj();
    if (auto* canvas = top ? top->find("Canvas") : nullptr)
        GameHud::toastOn(engine::ui::RectTransform::of(*canvas), text, false);
    else
        engine::log::warn("no view to show \"{}\" on", text);
}

// Reads the HUD's present walk or run choice instead of taking it as an argument, so calling it
// again is harmless.
void GameControl::onChagePlayerMoveState() {
    GameHud* hud = m_gameView.get();
    auto* player = m_playerControl.get();
    if (!hud || !player) return;
    player->setPlayerMoveState(hud->isCurrentMoveFlagISRun() ? PlayerLogic::PlayerMoveState_run
                                                             : PlayerLogic::PlayerMoveState_walk);
}

// Touching the stick ends fishing as well as gathering. Dragging cancels gathering again, which
// covers gathering begun while the stick is already held.
void GameControl::onSticksActive() {
    if (isFishing()) stopFishing();
    disCollecting();
}

void GameControl::onSticksDrag(engine::Vec2 /*direction*/) { disCollecting(); }

void GameControl::onSticksDisActive() {
    if (GameHud* hud = m_gameView.get()) hud->disShowCancelArea();
}

void GameControl::showOption() {
    // The dialog is chosen before LoadDialg, whose null argument does not name one.
    kro::UI::UIManager::setNextDialg(kro::UI::ui_view_dialg_optionView);
    kro::UI::UIManager::LoadDialg(nullptr);
}

// The mini map opens once the workbench task (3) is done, on the current map at the player's place; the
// dialog (minMap) reads the map, the place and the turn from its param.
void GameControl::showMinMap() {
    constexpr int32_t kMiniMapTask = 3;
    if (!PlayerData::isTaskComplete(kMiniMapTask)) return;
    const PlayerLogic* player = m_playerControl.get();
    // Without a player the map still opens, at the origin and with no turn.
    const engine::Vec3 at = player ? player->transform().position() : engine::Vec3{};
    auto param = std::make_shared<kro::UI::uiParam>();
    // The keys are plain strings that the dialog looks up, so they must change on both sides
    // together.
    param->PutObjectValue("MapScript", m_mapScript.get());
    param->PutObjectValue("rolepos", engine::Vec2{at.x, at.y});
    param->PutObjectValue("rotate", player ? player->transform().rotation() : 0.0f);
    kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_miniMap, param);
}

// Production goes on on every map and in every game state, with the game clock.
void GameControl::refreshComposeData() {
    refreshFood_zaotai();
    refreshFood_gongzuo();
}

// Passes the clock's AllTime, where refreshStamina gets the frame's dt. The slot is used without a
// null test, so ProductionSlot::of must have one for this bench kind.
void GameControl::refreshFood_zaotai() {
    ProductionSlot::of(ControlBench_type_cooking)->advance(TimeUnit::GameTime.AllTime());
}

void GameControl::refreshFood_gongzuo() {
    ProductionSlot::of(ControlBench_type_mechanics)->advance(TimeUnit::GameTime.AllTime());
}
