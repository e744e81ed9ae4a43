#include "story/StoryHooks.h"

#include <algorithm>
#include <array>
#include <utility>

#include "actors/npcs/NpcScript.h"
#include "actors/player/PlayerLogic.h"
#include "data/CinemaData.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/TaskData.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "framework/TimeUnit.h"
#include "state/BagData.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "story/ActionCinema.h"
#include "story/ActionCinemaManager.h"
#include "story/CinemaTrigger.h"
#include "story/TalkCinemaDialog.h"
#include "story/teachNPC.h"
#include "world/DistanceTriggerEvent.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/InputBlocks.h"
#include "world/LightManager.h"
#include "world/MapScript.h"
#include "world/MapSwitch.h"
#include "world/MianCamera.h"
#include "world/WeatherManager.h"

using kro::Common::CinemaData;
using kro::Common::CinemaFrame;
using kro::Common::GameData;
using kro::Common::TaskData;

namespace {
constexpr int32_t kCaptainTask = 111;  // given when the boat's scene ends
constexpr int32_t kKitCinema = 146;
constexpr std::array<std::pair<int32_t, int32_t>, 2> kKitWeapons{{{0, 33}, {1, 279}}};  // slot, weapon
constexpr size_t kKitAmmoSlot = 1;
constexpr int32_t kKitAmmo = 103;
constexpr int32_t kKitRounds = 6;
}  // namespace

void StoryHooks::checkTeachFinish() {
    if (PlayerData::isTeachComplete(kro::teachIdx_move)) return;
    PlayerData::completeTeach(kro::teachIdx_move);
    if (GameHud* view = m_gc.hud()) view->removeTeachPanel();
    if (auto* director = teachNPC::s_Instance()) director->teachCmp(kro::teachIdx_move);
}

void StoryHooks::showAtkTeach() {
    if (GameHud* view = m_gc.hud()) view->showAtkTeach();
}

void StoryHooks::atkTeachCmpt() {
    if (GameHud* view = m_gc.hud()) view->AtkTeachEnd();
}

// Control comes back: the map goes on, the scene's input block goes, the trigger is spent, the HUD shows
// again; in the tutorial the first scene ends the move lessons and the boat's scene hands out task 111.
void StoryHooks::ActionCinemaFinished(ActionCinema* cinema) {
    if (MapScript* map = m_gc.mapScript()) map->gameObject().broadcastMessage("setPause", false);
    if (m_sceneBlocksInput) {
        m_sceneBlocksInput = false;
        m_gc.input().enableInput();
    }
    if (cinema) cinema->Complete();
    GameHud* hud = m_gc.hud();
    if (cinema && cinema->m_needHideUI && hud) hud->showControlWidget();
    if (!kro::Global::m_isInTeach) return;
    if (!PlayerData::isTeachComplete(kro::teachIdx_move)) {
        for (int32_t lesson : {kro::teachIdx_move, kro::teachIdx_collect, kro::teachIdx_equipWp})
            PlayerData::completeTeach(lesson);
        if (hud) hud->showAtkTeach();
        return;
    }
    const MapScript* map = m_gc.mapScript();
    if (PlayerData::isTeachComplete(kro::teachIdx_bag) || !map ||
        map->gameObject().name().find("Boat") == std::string::npos)
        return;
    PlayerData::completeTeach(kro::teachIdx_bag);
    PlayerData::setTask(false, kCaptainTask);
    if (!hud) return;
    hud->setUINodeEnable("task_panel", true);
    hud->setUINodeEnable("btn_bag", false);
    hud->flashStartMissionView(kCaptainTask, 0);
    hud->setTaskText();
}

TalkCinemaDialog* StoryHooks::showCinema(int32_t cinemaIdx, std::optional<kro::Callback<int32_t>> onEnd,
                                         std::optional<kro::Callback<int32_t, int32_t>> onFrame) {
    TalkCinemaDialog* talk = TalkCinemaDialog::open(cinemaIdx, &m_gc);
    if (!talk) return nullptr;
    if (onEnd) talk->addCinemaEndCallback(std::move(*onEnd));
    if (onFrame) talk->addFrameChooseCallback(std::move(*onFrame));
    talk->addCinemaEndCallback({&m_gc, &GameControl::CinemaEnd});
    talk->addFrameChooseCallback({&m_gc, &GameControl::FrameChoose});
    return talk;
}

namespace {

const CinemaData* cinemaOf(int32_t cid) {
    const auto it = GameData::m_cinemaData.find(cid);
    return it == GameData::m_cinemaData.end() ? nullptr : &it->second;
}

// A reputation beyond the threshold in its direction; no threshold opens nothing.
bool beyond(int32_t reputation, int32_t threshold) {
    if (threshold > 0) return reputation > threshold;
    if (threshold < 0) return reputation < threshold;
    return false;
}

}  // namespace

bool StoryHooks::GoodRepEnable(const CinemaFrame& cf) {
    return beyond(PlayerData::getReputation(), cf.m_Goodreputation);
}

bool StoryHooks::BadRepEnable(const CinemaFrame& cf) {
    return beyond(PlayerData::getBadReputation(), cf.m_Badreputation);
}

// A frame that takes items asks nothing of the bag's room.
bool StoryHooks::ItemEnable(const CinemaFrame& cf) {
    const int32_t n = cf.m_removeItemNum;
    if (n > 0) return PlayerData::m_bagData.CanFillNumOfMaterialDataId(cf.m_removeItemIdx) > n;
    return n < 0;
}

void StoryHooks::FrameChoose(int32_t cid, int32_t fid) {
    const CinemaData* c = cinemaOf(cid);
    if (!c || fid < 0 || static_cast<size_t>(fid) >= c->m_frames.size()) return;
    const CinemaFrame& f = c->m_frames[static_cast<size_t>(fid)];
    const int32_t id = f.m_removeItemIdx, n = f.m_removeItemNum;
    if (id == -1 || n == 0) return;
    BagData& bag = PlayerData::m_bagData;
    if (n < 0) {
        bag.removeMateriaByData(id, -n);
        return;
    }
    // What the bag cannot take goes into the store, so that nothing a talk hands over is lost.
    const int32_t fits = std::min(n, std::max(bag.CanFillNumOfMaterialDataId(id), 0));
    if (fits > 0) bag.addMaterial(id, fits, nullptr);
    if (fits < n) {
        engine::log::info("talk cinema {}, frame {}: the bag takes {} of {} items {}; the rest goes into the store",
                          cid, fid, fits, n, id);
        playerMaterialManager::Intance().AddMaterial(id, n - fits);
    }
}

// The end of a cinema: its task completed; a side task it hands out, then whatever that leaves done; a
// main task only when none runs and the cinema completed none; the starting kit of 146.
void StoryHooks::CinemaEnd(int32_t cid) {
    const CinemaData* c = cinemaOf(cid);
    if (!c) return;
    if (c->m_compeletTarkIdx >= 0) m_gc.completeTask(c->m_compeletTarkIdx);
    const TaskData* receive = c->m_receiveTaskIdx >= 0 ? GameData::taskOf(c->m_receiveTaskIdx) : nullptr;
    if (receive && !receive->isMianTask()) {
        handOutSideTask(c->m_receiveTaskIdx);
        m_gc.completeTask(PlayerData::checkTaskComplete());
    }
    if (receive && receive->isMianTask() && PlayerData::getCurMainTask() == -1 && c->m_compeletTarkIdx == -1) {
        PlayerData::setTask(true, c->m_receiveTaskIdx);
        announceReceived(c->m_receiveTaskIdx);
    }
    if (cid == kKitCinema) giveStartingKit();
}

void StoryHooks::handOutSideTask(int32_t taskIdx) {
    const TaskData* task = GameData::taskOf(taskIdx);
    if (!task || task->isMianTask()) return;
    PlayerData::setTask(false, taskIdx);
    announceReceived(taskIdx);
}

void StoryHooks::announceReceived(int32_t taskIdx) {
    GameHud* view = m_gc.hud();
    if (!view) return;
    view->setTaskText();
    view->flashStartMissionView(taskIdx, 0);
}

void StoryHooks::giveStartingKit() {
    if (PlayerLogic* player = m_gc.playerControl()) player->showBag();
    GameHud* view = m_gc.hud();
    if (view) view->setUINodeEnable("btn_bag", true);
    auto& store = playerMaterialManager::Intance();
    for (const auto& [slot, weaponId] : kKitWeapons) {
        auto weapon = std::dynamic_pointer_cast<Weapon>(store.createMaterial(weaponId));
        if (!weapon) {
            engine::log::error("the starting kit's weapon {} has no weapon definition; slot {} stays empty", weaponId,
                               slot);
            continue;
        }
        weapon->m_num = 1;
        weapon->m_curAttr.m_isUsed = true;
        store.AddMaterial(*weapon);
        PlayerData::setUsedWeapon(slot, weapon->m_idx, true);
    }
    PlayerData::m_curUsedBullet[kKitAmmoSlot] = kKitAmmo;
    PlayerData::setCurUsedBulletNum(kKitAmmoSlot, kKitRounds);
    if (view) view->updateWeaponUI();
}

void StoryHooks::showTriggerCinema() {
    CinemaTrigger* trigger = m_curCinemaTrigger.get();
    if (!trigger) return;
    auto* npc = trigger->gameObject().getComponent<NpcScript>();
    std::optional<kro::Callback<int32_t, int32_t>> onFrame;
    if (npc) onFrame.emplace(npc, &NpcScript::CinemaFrameSelectedListener);
    TalkCinemaDialog* talk = showCinema(trigger->m_cinemaIdx, std::nullopt, onFrame);
    // A one-shot trigger is spent only by a cinema that opens (or waits to): a refused one stays offered.
    if (!talk) return;
    if (!trigger->m_isRepeat) {
        // spent: its object goes, and with it what the HUD offers for it
        m_curCinemaTrigger.reset();
        if (GameHud* view = m_gc.hud()) view->disCinemaBtn();
    }
    trigger->CinemaIsTrigged();
    if (npc) talk->addFrameEventCallBack({npc, &NpcScript::CinemaShopEventListener});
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

// A scene starts unless one plays already (the later trigger is let go, so that a scene never loses its
// end): input off and the map paused, but for a lone head message; the HUD hidden when the scene asks.
void StoryHooks::actionCinemaEvent(const DistanceTriggerEvent& e) {
    ActionCinema* scene = e.actionCinema;
    if (!e.active || !scene || scene->refused()) return;
    if (ActionCinema* playing = ActionCinemaManager::getCurrentActiveActionCinema()) {
        if (playing != scene) engine::log::info("the scene {} waits: {} plays", scene->where(), playing->where());
        return;
    }
    const auto& steps = scene->m_actionDatas;
    const bool loneMessage = steps.size() == 1 && steps[0].m_type == kro::ActionCinema_Type_showHeadOverMessage;
    if (!loneMessage) {
        m_sceneBlocksInput = true;
        m_gc.input().disableInput(0);
        if (MapScript* map = m_gc.mapScript()) map->gameObject().broadcastMessage("setPause", true);
    }
    if (scene->m_needHideUI)
        if (GameHud* hud = m_gc.hud()) hud->hideControlWidget();
    ActionCinemaManager::setRoleObject(m_gc.playerObject());
    ActionCinemaManager::StartActionCinema(scene);
}

namespace {

constexpr const char* kTutorial = "Prefabs/map/Tutorial";
constexpr const char* kBoat = "Prefabs/map/Boat";
constexpr const char* kShipCinemaOne = "Prefabs/view/StartCinemaView3";
constexpr const char* kShipCinemaTwo = "Prefabs/view/StartCinemaView2";
constexpr const char* kOcean = "Prefabs/waterEff";
constexpr const char* kLanding = "Prefabs/map/Seaside_01";
constexpr int32_t kLandingSpawn = 1;
constexpr int32_t kLandingPower = 70;
constexpr int32_t kLandingHp = 100;
constexpr float kCinemaAfterShake = 1;  // seconds from the shake to the ship cinematic
constexpr float kMapGoesAfter = 0.5f;   // seconds from the ship cinematic to the tutorial map's end
constexpr float kBoatShakeAfter = 6.2f;

// The prologue's shake: 3 s of the main camera's rotation, fading out.
void shakeMainCamera() {
    if (auto* camera = MianCamera::Instance()) engine::tween::shakeRotation(camera->gameObject(), 3, 2, 10, 90, true);
}

}  // namespace

// The prologue's progress is its unlocked maps: each step is saved at once, so that a game closed after
// it goes on from there.
void StoryHooks::unlockPrologueMap(const char* path) {
    auto& maps = PlayerData::m_curUnlockMap;
    if (std::find(maps.begin(), maps.end(), path) == maps.end()) maps.emplace_back(path);
    PlayerData::saveToFile();
}

engine::GameObject* StoryHooks::make(const char* path) {
    engine::GameObject* made = m_gc.engine().instantiate(path);
    if (!made) engine::log::error("{} could not be made", path);
    return made;
}

void StoryHooks::loadStartCinme() {
    if (m_passageDue || m_shipCinema) {
        engine::log::warn("the passage to the ship is under way; loadStartCinme is ignored");
        return;
    }
    m_passageDue = true;
    shakeMainCamera();
    m_gc.invoke("showCinemaThr", kCinemaAfterShake);
}

void StoryHooks::showCinemaThr() {
    if (!m_passageDue) return;
    m_passageDue = false;
    m_shipCinema.reset(make(kShipCinemaOne));
    unlockPrologueMap(kBoat);
    if (auto* weather = WeatherManager::Instance()) weather->isShowWeather(false);
    m_gc.invoke("destoryMap", kMapGoesAfter);
}

// Under the ship cinematic the tutorial map goes, with its light holes and the darkness.
void StoryHooks::destoryMap() {
    desWaterEff();
    LightManager::clearByteach();
    LightManager::closeDarekEft();
    m_gc.maps().leaveMap();
    if (auto* map = m_gc.mapScript()) m_gc.engine().destroy(&map->gameObject());
    m_gc.attachMap(nullptr);
}

void StoryHooks::cameraShake() { shakeMainCamera(); }

// Once: the boat already placed is kept.
void StoryHooks::changeMapTech2() {
    if (m_gc.curMap() == "Boat") {
        engine::log::warn("the boat is already placed; changeMapTech2 is ignored");
        return;
    }
    unlockPrologueMap(kTutorial);
    createWaterEff();
    m_gc.maps().leaveMap();
    if (auto* map = m_gc.mapScript()) m_gc.engine().destroy(&map->gameObject());
    m_gc.attachMap(nullptr);
    m_gc.startRoutine(loadTeachMap2());
    m_gc.invoke("cameraShake", kBoatShakeAfter);
}

// The boat, at once; the player, whose place on the last map means nothing here, goes to its spawn point.
engine::Routine StoryHooks::loadTeachMap2() {
    MapScript* root = m_gc.placeMap(m_gc.engine().instantiate(kBoat));
    if (!root) engine::log::error("{} gives no map root", kBoat);
    if (engine::GameObject* player = m_gc.playerObject(); player && root)
        player->transform().setPosition(root->getSpawnPosition(0));
    co_await engine::nextFrame();
}

engine::GameObject* StoryHooks::showShipCinemaTwo() {
    if (m_shipCinema) {
        engine::log::warn("a ship cinematic plays already; the second is not made");
        return nullptr;
    }
    m_shipCinema.reset(make(kShipCinemaTwo));
    return m_shipCinema.get();
}

void StoryHooks::createWaterEff() {
    if (!m_waterTx) m_waterTx.reset(make(kOcean));
}

void StoryHooks::desWaterEff() {
    if (auto* ocean = m_waterTx.get()) m_gc.engine().destroy(ocean);
    m_waterTx.reset();
}

// Once, from the prologue's maps: a second call (the landing loads already, or the player is past the
// prologue) would take the player's goods again.
void StoryHooks::changeStartMap() {
    const std::string& map = m_gc.curMap();
    if (m_gc.maps().isSwitchingMap() || (map != "Boat" && map != "Tutorial")) {
        engine::log::warn("changeStartMap away from the prologue's maps ({}) is ignored", map);
        return;
    }
    desWaterEff();
    if (auto* clock = TimeUnit::s_Instance()) clock->resumeGameTime();
    LightManager::resumeDarkEft();
    landEmptyHanded(kLandingPower, true);
}

// The prologue's goods stay behind: the landing starts with empty hands, bag and store.
void StoryHooks::landEmptyHanded(int32_t power, bool leaveTutorial) {
    PlayerData::setPower(power);
    if (leaveTutorial) kro::Global::m_isInTeach = false;
    PlayerData::addCurHp(kLandingHp);
    for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot) {
        PlayerData::setUsedWeapon(slot, -1, true);
        PlayerData::setCurUsedBulletNum(slot, 0);
        PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] = -1;
    }
    PlayerData::setCurUsedWeaponPosIdx(-1);
    playerMaterialManager::Intance().clearAll();
    PlayerData::m_bagData.clear();
    // The ship cinematic took the HUD away; the landing is played again.
    if (GameHud* hud = m_gc.hud()) hud->showControlWidget();
    m_gc.setNextMap(kLanding, kLandingSpawn, false, true);
    m_gc.toNextMap();
}
