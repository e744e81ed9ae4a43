/*
 * Takes the player from one map to another and holds the states of visited maps in memory until
 * they are written. A request set by setNextMap passes the checks of toNextMap, which takes down
 * the old map and starts loadDynicMap; that routine loads the target over several frames, places
 * the player and, at a home map, saves. m_switching spans the time from the old map's removal
 * until the loading view is dismissed, and toNextMap turns away a second switch during it.
 */
#include "world/MapSwitch.h"

#include <fmt/format.h>

#include <algorithm>

#include "actors/player/PlayerLogic.h"
#include "actors/teammates/TeammateControl.h"
#include "actors/teammates/TeammateManager.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/AudioManager.h"
#include "framework/LogScript.h"
#include "state/PlayerData.h"
#include "state/SaveMessages.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/LightManager.h"
#include "world/LoadingView.h"
#include "world/MapData.h"
#include "world/MapScript.h"
#include "world/WeatherManager.h"

using kro::Global;

namespace {

constexpr float kSavedToastDelay = 3.5f;  // seconds after the arrival
constexpr float kRefreshTaskDelay = 0.1f;

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// Compares whole paths, so a target has to be spelled exactly as it stands in the unlock list.
bool unlocked(std::string_view path) {
    const auto& maps = PlayerData::m_curUnlockMap;
    return std::find(maps.begin(), maps.end(), path) != maps.end();
}

// A field map: neither home name, or the cave's outside.
bool isFieldMap(std::string_view path) {
    // "Prefabs/map/CaveOut" is no field map. A path with "CaveOutSide" also contains "CaveOut" and
    // fails the first test, so the second one lets it back in. "Prefabs/map/Jungle_03" passes the
    // first test.
    return (!contains(path, "CaveOut") && !contains(path, "SafeRoom")) || contains(path, "CaveOutSide");
}

}  // namespace

void MapSwitch::showLoading() {
    // A second view would replace the only reference kept here, and disLoading could then no
    // longer reach the first one.
    if (m_loading) return;
    m_loading.reset(m_gc.engine().instantiate("Prefabs/LoadingView"));
}

void MapSwitch::disLoading() {
    engine::GameObject* loading = m_loading.get();
    if (!loading) return;
    // The view is told to leave and then only the reference is dropped; nothing is destroyed here.
    if (auto* view = loading->getComponent<LoadingView>()) view->exitLoading();
    m_loading.reset();
}

void MapSwitch::setNextMap(const std::string& path, int32_t pos, bool showSwitch, bool showPick) {
    m_showEntranceSwitch = showSwitch;
    m_nextMap = path;
    m_nextMapPos = pos;
    // Whether the player is at home is decided now, not at departure: a request made in the field
    // never has the page due.
    pickItemView = showPick && m_gc.isInHome();
}

void MapSwitch::departViaExpeditionPage(bool showSwitch) {
    pickItemView = true;
    // This only raises the flag. False keeps what an earlier call chose, whereas setNextMap
    // overwrites it.
    if (showSwitch) m_showEntranceSwitch = true;
}

void MapSwitch::keyToNextMap() {
    GameHud* hud = m_gc.hud();
    // Without a target toNextMap opens the world map, and without a HUD there is nothing to show
    // the choice on, so both go straight there.
    if (m_nextMap.empty() || !m_showEntranceSwitch || !hud) {
        toNextMap();
        return;
    }
    hud->showMapEntanceSwitch(m_nextMapName, {&m_gc, &GameControl::toNextMap}, {hud, &GameHud::showBigMap});
}

// Up to showLoading each check may still end the call with the old map standing; after it the
// switch goes through. Leaving home with the page due takes two calls: the first clears
// pickItemView and shows the page, the second finds the flag down and departs.
void MapSwitch::toNextMap() {
    // One switch at a time: a second load would build a second map.
    if (m_switching) {
        engine::log::warn("a map is loading; the switch to '{}' waits for it", m_nextMap);
        return;
    }
    GameHud* hud = m_gc.hud();
    if (Global::m_isInTeach && !PlayerData::isTeachComplete(kro::teachIdx_changemap) && hud) hud->changeMapTeachEnd();
    kro::AudioManager::isCloseAudio(true);
    if (m_nextMap.empty()) {
        if (hud) hud->showBigMap();
        return;
    }
    if (!unlocked(m_nextMap)) return;
    if (m_gc.isInHome() && pickItemView) {
        pickItemView = false;
        if (hud) hud->showPickUpView();
        return;
    }
    if (contains(m_gc.curMap(), "SafeRoom")) LightManager::removeLighPoingById("frie");
    showLoading();
    if (hud) hud->setCollectHandVisiable(false, false);
    if (std::find(m_needHiedWeatherMapName.begin(), m_needHiedWeatherMapName.end(), m_nextMap) !=
        m_needHiedWeatherMapName.end())
        LightManager::closeDarekEft();
    else
        LightManager::resumeDarkEft();
    const bool field = isFieldMap(m_nextMap);
    if (hud) hud->showReturnHomeButton(field && unlocked("Prefabs/map/CaveOut"));
    if (auto* weather = WeatherManager::Instance()) weather->isShowWeather(field);
    TeammateManager::isHideTeamer(field);
    // The cleanup comes before the map's destruction and detachment, so that nothing is left
    // holding a part of the old map when it goes.
    leaveMap();
    if (auto* map = m_gc.mapScript()) m_gc.engine().destroy(&map->gameObject());
    m_gc.attachMap(nullptr);
    // Raised before the routine starts, because the routine lowers it at its end and that has to
    // be the last write.
    m_switching = true;
    m_gc.startRoutine(loadDynicMap());
    m_gc.invoke("refreshTask", kRefreshTaskDelay);
}

// Triggers and spots of the old map are destroyed without a leave event, so nothing may keep pointing
// at them: the context buttons go, HUD nodes switched by the map's triggers go back, a gather and
// fishing end, the light holes go.
void MapSwitch::leaveMap() {
    m_gc.onSticksActive();
    GameHud* hud = m_gc.hud();
    if (hud) {
        hud->resetContextButtons();
        hud->hideFishCountDown();
    }
    // Each node gets the opposite of the state its trigger gave it: one switched on with true is
    // set to false.
    for (const auto& [name, enable] : m_uiNodesEntered)
        if (hud) hud->setUINodeEnable(name, !enable);
    m_uiNodesEntered.clear();
    m_gc.teammates().setTalkPartner(nullptr);
    LightManager::clearLightItem();
}

void MapSwitch::uiNodeEntered(const std::string& name, bool enable, bool entered) {
    // Erasing first keeps a pair in the list at most once, however often it is entered. The same
    // node with the opposite state is a separate entry.
    std::erase(m_uiNodesEntered, std::pair{name, enable});
    if (entered) m_uiNodesEntered.emplace_back(name, enable);
}

void MapSwitch::clear() {
    // States not yet written are lost here, so a save that should keep them has to come first.
    m_cachedMapData.clear();
    m_uiNodesEntered.clear();
}

// The target is the one the switch was asked for: a target set while the map loads waits for later.
engine::Routine MapSwitch::loadDynicMap() {
    const std::string target = m_nextMap;
    const int32_t spawn = m_nextMapPos;
    loadtime = engine::Time::time();
    kro::LogScript::Log(fmt::format("loadtime:{}", loadtime));
    auto op = m_gc.engine().resources().loadTemplateAsync(target);
    co_await engine::wait(op);
    // A failed load leaves the map null, yet the routine runs on to its end; otherwise the loading
    // view would stay up and m_switching would block later switches.
    engine::GameObject* map = op->result() ? m_gc.engine().instantiate(*op->result()) : nullptr;
    if (map) map->transform().setPosition({0, 0, 0});
    MapScript* root = m_gc.placeMap(map);
    if (!root) engine::log::error("{} gives no map root; the player stays where he is", target);
    if (engine::GameObject* player = m_gc.playerObject(); player && root)
        player->transform().setPosition(root->getSpawnPosition(spawn));
    m_nextMapPos = 0;
    m_nextMap.clear();
    GameHud* hud = m_gc.hud();
    if (hud) hud->changeMapBtnVisiable(false, false);
    if (m_gc.isInHome()) {
        Global::m_isInTeach = false;
        if (hud) hud->showTeammateButton(false);
    }
    // The order matters: bindPlace moves the bag into the storehouse before the player save is
    // written. In the field it returns false, so nothing is saved and no message is scheduled.
    if (bindPlace() && saveMapData()) m_gc.invoke("showSaveFail", kSavedToastDelay);
    if (hud) hud->flushQuickUseBtn(m_gc.isInHome());
    const float elapsed = engine::Time::time() - loadtime;
    // A load of 0.5 s waits another 1.5 s with the 2 s minimum; one of 3 s does not wait.
    if (elapsed < m_minLoadTime) co_await engine::seconds(m_minLoadTime - elapsed);
    disLoading();
    m_switching = false;
    m_gc.engine().resources().releaseUnused();
}

bool MapSwitch::bindPlace() {
    GameHud* hud = m_gc.hud();
    if (!m_gc.isInHome()) {
        if (hud) hud->setBagBtnShowBag();
        return false;
    }
    if (hud) hud->setBagBtnShowStoreHouse();
    PlayerData::fillBagDataToStorehouse(true);
    m_gc.setTeammatePosistionInHome();
    return true;
}

void MapSwitch::forgetPrologueMaps() {
    const bool slot = Global::isSaveSlotFolder(Global::mCurSavePath);
    for (const char* name : kPrologueStateFiles) {
        // The cached state goes as well, or the next saveMapData would write the file again.
        m_cachedMapData.erase(name);
        const std::string file = Global::mCurSavePath + name;
        if (slot && engine::files::exists(file) && !engine::files::remove(file))
            engine::log::error("{}: the map state could not be deleted", file);
    }
}

void MapSwitch::addMapData(const std::string& name, std::shared_ptr<MapData> data) {
    // The first state wins and the new one is dropped, so a caller that needs the valid object has
    // to ask getMapDataByName.
    if (m_cachedMapData.contains(name)) {
        kro::LogScript::Log("addMapData error : m_cachedMapData is ContainsKey " + name);
        return;
    }
    m_cachedMapData.emplace(name, std::move(data));
}

std::shared_ptr<MapData> MapSwitch::getMapDataByName(const std::string& name) const {
    auto it = m_cachedMapData.find(name);
    return it == m_cachedMapData.end() ? nullptr : it->second;
}

bool MapSwitch::saveMapData() {
    bool saved = true;
    const MapScript* current = m_gc.mapScript();
    for (auto it = m_cachedMapData.begin(); it != m_cachedMapData.end();) {
        // The path is joined without a separator, so mCurSavePath must already end in one. An
        // empty entry counts as not written: it stays cached and makes the result false.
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
    if (player && !saved) m_gc.showSaveMessage(SaveMessages::saveFailed);
    return player && saved;
}
