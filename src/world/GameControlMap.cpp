// Map switching by the game controller: the target, the switch with its refusals, the loading routine
// and the arrival at home with its saves.
#include <fmt/format.h>

#include <algorithm>

#include "actors/teammates/TeammateManager.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/AudioManager.h"
#include "framework/LogScript.h"
#include "state/PlayerData.h"
#include "state/SaveMessages.h"
#include "world/GameControl.h"
#include "world/LightManager.h"
#include "world/WeatherManager.h"

using kro::Global;

namespace {

constexpr int32_t kChangeMapLesson = 8;
constexpr float kSavedToastDelay = 3.5f;  // seconds after the arrival
constexpr float kRefreshTaskDelay = 0.1f;

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

bool unlocked(std::string_view path) {
    const auto& maps = PlayerData::m_curUnlockMap;
    return std::find(maps.begin(), maps.end(), path) != maps.end();
}

// A field map: neither home name, or the cave's outside.
bool isFieldMap(std::string_view path) {
    return (!contains(path, "CaveOut") && !contains(path, "SafeRoom")) || contains(path, "CaveOutSide");
}

}  // namespace

void GameControl::setNextMap(const std::string& path, int32_t pos, bool showSwitch, bool showPick) {
    m_showEntranceSwitch = showSwitch;
    m_nextMap = path;
    m_nextMapPos = pos;
    pickItemView = showPick && isInHome();
}

void GameControl::keyToNextMap() {
    GameView* view = m_gameView.get();
    if (m_nextMap.empty() || !m_showEntranceSwitch || !view) {
        toNextMap();
        return;
    }
    view->showMapEntanceSwitch(m_nextMapName, {this, &GameControl::toNextMap}, {view, &GameView::showBigMap});
}

void GameControl::toNextMap() {
    // One switch at a time: a second load would build a second map.
    if (m_switching) {
        engine::log::warn("a map is loading; the switch to '{}' waits for it", m_nextMap);
        return;
    }
    GameView* view = m_gameView.get();
    if (Global::m_isInTeach && !PlayerData::isTeachComplete(kChangeMapLesson) && view) view->changeMapTeachEnd();
    kro::AudioManager::isCloseAudio(true);
    if (m_nextMap.empty()) {
        if (view) view->showBigMap();
        return;
    }
    if (!unlocked(m_nextMap)) return;
    if (isInHome() && pickItemView) {
        pickItemView = false;
        if (view) view->showPickUpView();
        return;
    }
    if (contains(m_curMap, "SafeRoom")) LightManager::removeLighPoingById("frie");
    showLoading();
    if (view) view->setCollectHandVisiable(false, false);
    if (std::find(m_needHiedWeatherMapName.begin(), m_needHiedWeatherMapName.end(), m_nextMap) !=
        m_needHiedWeatherMapName.end())
        LightManager::closeDarekEft();
    else
        LightManager::resumeDarkEft();
    const bool field = isFieldMap(m_nextMap);
    if (view)
        if (auto* back = view->m_returnHomeBut.get()) back->setActive(field && unlocked("Prefabs/map/CaveOut"));
    if (auto* weather = WeatherManager::Instance()) weather->isShowWeather(field);
    TeammateManager::isHideTeamer(field);
    leaveMap();
    if (auto* map = m_mapScript.get()) engine().destroy(&map->gameObject());
    m_mapScript.reset();
    m_switching = true;
    startRoutine(loadDynicMap());
    invoke("refreshTask", kRefreshTaskDelay);
}

// Triggers and spots of the old map are destroyed without a leave event, so nothing may keep pointing
// at them: the context buttons go, HUD nodes switched by the map's triggers go back, a gather and
// fishing end, the light holes go.
void GameControl::leaveMap() {
    onSticksActive();
    GameView* view = m_gameView.get();
    if (view) {
        view->resetContextButtons();
        view->hideFishCountDown();
    }
    for (const auto& [name, enable] : m_uiNodesEntered)
        if (view) view->setUINodeEnable(name, !enable);
    m_uiNodesEntered.clear();
    m_CurrChatTeamer.reset();
    LightManager::clearLightItem();
}

MapScript* GameControl::placeMap(engine::GameObject* map) {
    m_mapScript.reset(map ? map->getComponent<MapScript>() : nullptr);
    MapScript* root = m_mapScript.get();
    if (!root) return nullptr;
    root->m_PlayerRole.reset(playerObject());
    m_curMap = shortMapName(*root);
    return root;
}

// The target is the one the switch was asked for: a target set while the map loads waits for later.
engine::Routine GameControl::loadDynicMap() {
    const std::string target = m_nextMap;
    const int32_t spawn = m_nextMapPos;
    loadtime = engine::Time::time();
    kro::LogScript::Log(fmt::format("loadtime:{}", loadtime));
    auto op = engine().resources().loadTemplateAsync(target);
    co_await engine::wait(op);
    engine::GameObject* map = op->result() ? engine().instantiate(*op->result()) : nullptr;
    if (map) map->transform().setPosition({0, 0, 0});
    MapScript* root = placeMap(map);
    if (!root) engine::log::error("{} gives no map root; the player stays where he is", target);
    if (engine::GameObject* player = playerObject(); player && root)
        player->transform().setPosition(root->getSpawnPosition(spawn));
    m_nextMapPos = 0;
    m_nextMap.clear();
    GameView* view = m_gameView.get();
    if (view) view->changeMapBtnVisiable(false, false);
    if (isInHome()) {
        Global::m_isInTeach = false;
        if (view)
            if (auto* button = view->m_btnTeamMate.get()) button->gameObject().setActive(false);
    }
    if (bindPlace() && saveMapData()) invoke("showSaveFail", kSavedToastDelay);
    if (view) view->flushQuickUseBtn(isInHome());
    const float elapsed = engine::Time::time() - loadtime;
    if (elapsed < m_minLoadTime) co_await engine::seconds(m_minLoadTime - elapsed);
    disLoading();
    m_switching = false;
    engine().resources().releaseUnused();
}

bool GameControl::bindPlace() {
    GameView* view = m_gameView.get();
    if (!isInHome()) {
        if (view) view->setBagBtnShowBag();
        return false;
    }
    if (view) view->setBagBtnShowStoreHouse();
    PlayerData::fillBagDataToStorehouse(true);
    setTeammatePosistionInHome();
    return true;
}

bool GameControl::saveMapData() {
    bool saved = true;
    const MapScript* current = m_mapScript.get();
    for (auto it = m_cachedMapData.begin(); it != m_cachedMapData.end();) {
        const bool written = it->second && it->second->saveToFile(Global::mCurSavePath + it->first);
        saved = saved && written;
        // A state that could not be written stays for the next save; the current map's stays so that
        // what happens on it from now on is kept too.
        if (written && !(current && current->m_savedFileName == it->first))
            it = m_cachedMapData.erase(it);
        else
            ++it;
    }
    // The player save tells the player itself when it fails; a map state that failed alone is told here.
    const bool player = PlayerData::saveToFile();
    if (player && !saved) showSaveMessage(SaveMessages::saveFailed);
    return player && saved;
}
