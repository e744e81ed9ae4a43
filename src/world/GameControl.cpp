#include "world/GameControl.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/LogScript.h"
#include "framework/UIManager.h"
#include "services/AdsScript.h"
#include "services/FaceBookUtils.h"
#include "state/PlayerData.h"
#include "views/hud/minMap.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<GameControl>("GameControl").field("m_needHiedWeatherMapName", &GameControl::m_needHiedWeatherMapName);
});

using kro::Common::GameData;

GameControl::GameControl() {
    onRoutine("loadPlayer", [this] { return loadPlayer(); });
    onRoutine("loadMap", [this] { return loadMap(); });
    onRoutine("loadTeamPlayer", [this] { return loadTeamPlayer(); });
    onRoutine("loadUI", [this] { return loadUI(); });
    onRoutine("loadTeachMap2", [this] { return loadTeachMap2(); });
    onMessage("showSaveFail", [this] { showSaveFail(); });
    onMessage("refreshTask", [this] { refreshTask(); });
    onMessage("canShowHeadTip", [this] { canShowHeadTip(); });
    onMessage("showDamage", [this] { showDamage(); });
    onMessage("enableInput", [this] { enableInput(); });
}

void GameControl::awake() {
    Singleton::awake();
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
}

void GameControl::update() {
    const float dt = engine::Time::deltaTime();
    m_showDamageDelayTimer += dt;
    // The rest flags, then production, then stamina.
    refreshRestState();
    refreshComposeData();
    refreshStamina(dt);
}

void GameControl::onDestroy() {
    Singleton::onDestroy();
    kro::BroadcastCenter::removeAllListenersByActions({this, &GameControl::BroadcaseListener});
}

bool GameControl::isInHome() const {
    const bool home = m_curMap.find(m_homeMap) != std::string::npos || m_curMap.find(m_homeMapTwo) != std::string::npos;
    return home && m_curMap.find("CaveOutSide") == std::string::npos;
}

void GameControl::comsumeNaliByAttack() {
    m_naili = std::max(m_naili - m_comsumeNaliByAtk, 0.0f);
    m_nailiTimer = 0;
}

void GameControl::addMapData(const std::string& name, std::shared_ptr<MapData> data) {
    if (m_cachedMapData.contains(name)) {
        kro::LogScript::Log("addMapData error : m_cachedMapData is ContainsKey " + name);
        return;
    }
    m_cachedMapData.emplace(name, std::move(data));
}

std::shared_ptr<MapData> GameControl::getMapDataByName(const std::string& name) const {
    auto it = m_cachedMapData.find(name);
    return it == m_cachedMapData.end() ? nullptr : it->second;
}

void GameControl::showSaveFail() {
    if (auto* view = m_gameView.get())
        view->showDefaultToast(kro::Global::isChinese() ? "当前游戏已保存!" : "Progress saved!");
}

void GameControl::showSaveMessage(std::string_view textKey) {
    const std::string text = kro::Common::GameData::getMsgBykeyStr(textKey);
    if (auto* view = m_gameView.get()) {
        view->showDefaultToast(text);
        return;
    }
    engine::GameObject* top = kro::UI::UIManager::GetCurrViewObj();
    if (auto* canvas = top ? top->find("Canvas") : nullptr)
        GameView::toastOn(engine::ui::RectTransform::of(*canvas), text, false);
    else
        engine::log::warn("no view to show \"{}\" on", text);
}

void GameControl::onChagePlayerMoveState() {
    auto* view = m_gameView.get();
    auto* player = m_playerControl.get();
    if (!view || !player) return;
    player->setPlayerMoveState(view->isCurrentMoveFlagISRun() ? PlayerLogic::PlayerMoveState_run
                                                              : PlayerLogic::PlayerMoveState_walk);
}

void GameControl::onSticksActive() {
    if (isFishing()) stopFishing();
    disCollecting();
}

void GameControl::onSticksDrag(engine::Vec2 /*direction*/) { disCollecting(); }

void GameControl::onSticksDisActive() {
    if (auto* view = m_gameView.get()) view->disShowCancelArea();
}

void GameControl::showOption() {
    kro::UI::UIManager::setNextDialg(kro::UI::ui_view_dialg_optionView);
    kro::UI::UIManager::LoadDialg(nullptr);
}

// The mini map opens once the workbench task (3) is done, on the current map at the player's place.
void GameControl::showMinMap() {
    constexpr int32_t kMiniMapTask = 3;
    if (!PlayerData::isTaskComplete(kMiniMapTask)) return;
    const PlayerLogic* player = m_playerControl.get();
    const engine::Vec3 at = player ? player->transform().position() : engine::Vec3{};
    minMap::showMinMap(m_mapScript.get(), {at.x, at.y}, player ? player->transform().rotation() : 0);
}
