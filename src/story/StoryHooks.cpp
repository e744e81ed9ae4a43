#include "story/StoryHooks.h"

#include <algorithm>

#include "actors/npcs/NpcScript.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "story/CinemaTrigger.h"
#include "story/TalkCinemaDialog.h"
#include "world/DistanceTriggerEvent.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/LightManager.h"
#include "world/MapScript.h"
#include "world/MapSwitch.h"

namespace {
constexpr int32_t kMoveLesson = 0;
}

void StoryHooks::checkTeachFinish() {
    if (PlayerData::isTeachComplete(kMoveLesson)) return;
    PlayerData::completeTeach(kMoveLesson);
    if (GameHud* view = m_gc.hud()) view->removeTeachPanel();
}

// What the end of a scripted scene moves on in the tutorial comes with the scripted scenes.
void StoryHooks::ActionCinemaFinished(ActionCinema* /*cinema*/) {}

// The talk cinema dialog (CinemaView) comes with the talk cinemas: until then no cinema opens.
TalkCinemaDialog* StoryHooks::showCinema(int32_t /*cinemaIdx*/, std::optional<kro::Callback<int32_t>> /*onEnd*/,
                                         std::optional<kro::Callback<int32_t, int32_t>> /*onFrame*/) {
    return nullptr;
}

void StoryHooks::showTriggerCinema() {
    CinemaTrigger* trigger = m_curCinemaTrigger.get();
    if (!trigger) return;
    auto* npc = trigger->gameObject().getComponent<NpcScript>();
    std::optional<kro::Callback<int32_t, int32_t>> onFrame;
    if (npc) onFrame.emplace(npc, &NpcScript::CinemaFrameSelectedListener);
    TalkCinemaDialog* talk = showCinema(trigger->m_cinemaIdx, std::nullopt, onFrame);
    trigger->CinemaIsTrigged();
    if (!npc) return;
    if (talk)
        talk->addFrameEventCallBack({npc, &NpcScript::CinemaShopEventListener});
    else
        npc->invokeShop();
}

// A talk trigger tells a trader on its object which cinema it offers, then opens it at once or puts it on
// the HUD's talk button; leaving takes the button off the HUD.
void StoryHooks::cinemaTriggerEvent(const DistanceTriggerEvent& e) {
    GameHud* view = m_gc.hud();
    CinemaTrigger* trigger = e.cinemaTrigger;
    if (!e.active || !trigger) {
        if (trigger == m_curCinemaTrigger.get()) m_curCinemaTrigger.reset();
        if (view) view->disCinemaBtn();
        return;
    }
    m_curCinemaTrigger.reset(trigger);
    if (auto* npc = trigger->gameObject().getComponent<NpcScript>()) npc->m_triggerCinemaIdx = e.cinema;
    if (trigger->m_directDisplay)
        showTriggerCinema();
    else if (view)
        view->addCinemaClickListener({&m_gc, &GameControl::showTriggerCinema});
}

// Scripted scenes come with their triggers.
void StoryHooks::actionCinemaEvent(const DistanceTriggerEvent& /*e*/) {}

namespace {

constexpr const char* kBoat = "Prefabs/map/Boat";
constexpr const char* kLanding = "Prefabs/map/Seaside_01";
constexpr int32_t kLandingSpawn = 1;
constexpr int32_t kLandingPower = 70;
constexpr int32_t kLandingHp = 100;

}  // namespace

// The ocean effect and the camera's shake on the boat come with the prologue's scenes.
void StoryHooks::changeMapTech2() {
    auto& maps = PlayerData::m_curUnlockMap;
    if (std::find(maps.begin(), maps.end(), "Prefabs/map/Tutorial") == maps.end())
        maps.emplace_back("Prefabs/map/Tutorial");
    m_gc.maps().leaveMap();
    if (auto* map = m_gc.mapScript()) m_gc.engine().destroy(&map->gameObject());
    m_gc.attachMap(nullptr);
    m_gc.startRoutine(loadTeachMap2());
}

// The boat, at once; the player, whose place on the last map means nothing here, goes to its spawn point.
engine::Routine StoryHooks::loadTeachMap2() {
    MapScript* root = m_gc.placeMap(m_gc.engine().instantiate(kBoat));
    if (!root) engine::log::error("{} gives no map root", kBoat);
    if (engine::GameObject* player = m_gc.playerObject(); player && root)
        player->transform().setPosition(root->getSpawnPosition(0));
    co_await engine::nextFrame();
}

void StoryHooks::changeStartMap() {
    if (auto* clock = TimeUnit::s_Instance()) clock->resumeGameTime();
    LightManager::resumeDarkEft();
    PlayerData::setPower(kLandingPower);
    kro::Global::m_isInTeach = false;
    PlayerData::addCurHp(kLandingHp);
    for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot) {
        PlayerData::setUsedWeapon(slot, -1, true);
        PlayerData::setCurUsedBulletNum(slot, 0);
        PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] = -1;
    }
    PlayerData::setCurUsedWeaponPosIdx(-1);
    playerMaterialManager::Intance().clearAll();
    PlayerData::m_bagData.clear();
    m_gc.setNextMap(kLanding, kLandingSpawn, false, true);
    m_gc.toNextMap();
}
