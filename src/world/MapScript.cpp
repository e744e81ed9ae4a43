/*
 * Runs one loaded map from creation to destruction. awake fetches the MapData that the trigger,
 * spot and monster methods read and write, so it has to run before them; start subscribes to the
 * task broadcast and the hour clock, and onDestroy undoes both. A monster enters through
 * OnMonsterStart, which may put it on the hourly list, and a dying one goes through OnMonsterDie,
 * which leaves a gathering spot in its place. Steps that need the map data or the game controller
 * are skipped when it is missing.
 */
#include "world/MapScript.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "actors/monsters/Monster.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/TaskChangedEvent.h"
#include "world/CollectArea.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/MianCamera.h"
#include "world/TalkOverHead.h"
#include "world/WeatherManager.h"

// m_maxuuid is among the template's fields because leaveCorpse numbers its spots onwards from it;
// the player, the map data and the run-time lists are filled in by code and are not registered.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<MapScript>("MapScript")
        .field("m_savedFileName", &MapScript::m_savedFileName)
        .field("m_roleInitPosstion", &MapScript::m_roleInitPosstion)
        .field("m_teachPosition", &MapScript::m_teachPosition)
        .field("m_mapCenter", &MapScript::m_mapCenter)
        .field("m_mapSize", &MapScript::m_mapSize)
        .field("m_minMapSprite", &MapScript::m_minMapSprite)
        .field("m_maxuuid", &MapScript::m_maxuuid)
        .field("m_name", &MapScript::m_name)
        .field("mapid", &MapScript::mapid)
        .field("m_mapType", &MapScript::m_mapType);
});

using kro::Common::GameData;

namespace {

constexpr float kCorpseLineSeconds = 3;

// Both limits must be set: 0 is a valid hour, and one negative limit, as in 8 and -1, means the
// monster has no hours.
bool hasHours(const Monster& m) { return m.m_showTimeLimiteUp >= 0 && m.m_showTimeLimiteDown >= 0; }

}  // namespace

void MapScript::awake() {
    // The key is overwritten by its text, so this lookup must run only once per map object.
    m_name = GameData::getMsgBykeyStr(m_name);
    gameObject().broadcastMessage("setMapScript", engine::Ref<engine::GameObject>(&gameObject()));
    loadDataFromFile();
}

void MapScript::loadDataFromFile() {
    GameControl* control = GameControl::s_Instance();
    // The cache is asked before the file because it can hold changes from this session that have
    // not been written yet.
    if (control) m_mapData = control->getMapDataByName(m_savedFileName);
    if (!m_mapData) m_mapData = MapData::loadFromFile(kro::Global::mCurSavePath + m_savedFileName);
    if (control) control->addMapData(m_savedFileName, m_mapData);
}

bool MapScript::saveDataToFile() const {
    if (!m_mapData) return false;
    return m_mapData->saveToFile(kro::Global::mCurSavePath + m_savedFileName);
}

void MapScript::start() {
    GameControl* control = GameControl::s_Instance();
    if (control)
        if (GameHud* hud = control->hud(); hud && hud->gameObject().activeInHierarchy()) control->checkWeapon();
    kro::BroadcastCenter::addListener(GameData::BROADCAST_taskChanged, {this, &MapScript::refreshTaskTip});
    if (gameObject().name().find("SafeRoom") != std::string::npos)
        if (auto* weather = WeatherManager::Instance()) weather->isShowWeather(false);
    if (auto* camera = MianCamera::Instance()) {
        // The edges lie half the size to each side of the centre: centre (10, 5) and size (40, 20)
        // give x from -10 to 30 and y from -5 to 15.
        const engine::Vec2 half = m_mapSize * 0.5f;
        camera->setCameraEdge(m_mapCenter.x - half.x, m_mapCenter.x + half.x, m_mapCenter.y - half.y,
                              m_mapCenter.y + half.y);
    }
    playMapMusic();
    if (auto* clock = TimeUnit::s_Instance()) clock->addHourEvent({this, &MapScript::updateTimeLimiteMonsterShow});
    TaskChangedEvent{}.send();
    // The direct call places the markers however the event is delivered. refreshTaskTip drops the
    // earlier markers before it places new ones, so running it twice does not add a second set.
    refreshTaskTip(GameData::BROADCAST_taskChanged, nullptr);
}

void MapScript::onDestroy() {
    // The clock and the bus were given this object's pointer in start, so both registrations must
    // end before the object does, each with the same method it was added with.
    if (auto* clock = TimeUnit::s_Instance()) clock->removeHourEvent({this, &MapScript::updateTimeLimiteMonsterShow});
    kro::BroadcastCenter::removeListener(GameData::BROADCAST_taskChanged, {this, &MapScript::refreshTaskTip});
}

const char* MapScript::musicOf(MapType type) {
    switch (type) {
        case MapType_beach:
        case MapType_outCity:
        case MapType_wharf:
            return "bgm_Wharf";
        case MapType_jungle:
            return "bgm_Jungle";
        case MapType_cave:
            return "bgm_Cave";
        case MapType_inCity:
            return "bgm_Indoor";
        case MapType_Laboratory:
            return "bgm_Base";
        case MapType_home:
            return "bgm_Stronghold";
        case MapType_teach:
            return "bgm_Rain";
        default:
            return nullptr;
    }
}

void MapScript::playMapMusic() const {
    if (const char* music = musicOf(m_mapType))
        kro::AudioManager::playMusic(kro::AudioManager::m_defaultPlayer.get(), music);
}

engine::Vec3 MapScript::getSpawnPosition(int32_t index) const {
    // Gives null for a negative index, one past the end and a point that is unset or gone, so the
    // caller has one case to handle.
    auto at = [this](int32_t i) -> const engine::GameObject* {
        return i >= 0 && static_cast<size_t>(i) < m_roleInitPosstion.size() ? m_roleInitPosstion[i].get() : nullptr;
    };
    const engine::GameObject* point = at(index);
    // Index 0 is not looked up a second time. With two points, index 5 warns and uses point 0;
    // index 0 without a point goes straight to the centre.
    if (!point && index != 0) {
        engine::log::warn("{}: no spawn point {}; the player starts at spawn point 0", gameObject().name(), index);
        point = at(0);
    }
    if (point) return point->transform().position();
    engine::log::warn("{}: no spawn point 0; the player starts at the map's centre", gameObject().name());
    return {m_mapCenter.x, m_mapCenter.y, 0};
}

float MapScript::getDistanceToRole(const engine::GameObject& o) const {
    const engine::GameObject* player = m_PlayerRole.get();
    // The largest float makes a test such as "nearer than the active distance" fail when there is
    // no player.
    if (!player) return std::numeric_limits<float>::max();
    return engine::Vec2::distance(o.transform().position().xy(), player->transform().position().xy());
}

// Without map data this check and its siblings below answer true and the matching removals do
// nothing, so triggers still work but none is remembered as used.
bool MapScript::cheackCinemaTriggerEnable(int32_t uuid) const {
    return !m_mapData || m_mapData->isEnableCinemaTrigger(uuid);
}

void MapScript::rmoveCinemaTrigger(int32_t uuid) {
    if (m_mapData) m_mapData->setCinemaTriggerUnavaiable(uuid);
}

bool MapScript::cheackTaskTriggerEnable(int32_t uuid) const {
    return !m_mapData || m_mapData->isTaskTriggerEnable(uuid);
}

void MapScript::removeTaskTrigger(int32_t uuid) {
    if (m_mapData) m_mapData->setTaskTriggerInvalid(uuid);
}

bool MapScript::cheackOverHeadTriggerEnable(int32_t uuid) const {
    return !m_mapData || m_mapData->isOverHeadTextTriggerEnable(uuid);
}

void MapScript::removeOverHeadTextTrigger(int32_t uuid) {
    if (m_mapData) m_mapData->setOverHeadTextTriggerDisAble(uuid);
}

std::shared_ptr<CollectData> MapScript::findCollectDataByUUID(int32_t uuid) const {
    return m_mapData ? m_mapData->getCollectDataByUUid(uuid) : nullptr;
}

std::shared_ptr<CollectData> MapScript::createCollectData() {
    auto record = std::make_shared<CollectData>();
    // The list and the caller share one record, so what the caller fills in later is part of the
    // map's saved state. Without map data the caller is its only owner.
    if (m_mapData) m_mapData->m_CollectData.push_back(record);
    return record;
}

CollectArea* MapScript::CurActiveCollectArea() const { return m_curCollectAble.get(); }

void MapScript::CurActiveCollectArea(CollectArea* spot) { m_curCollectAble.reset(spot); }

void MapScript::CollectedCurCollectArea() {
    CollectArea* spot = CurActiveCollectArea();
    if (!spot) return;
    // With a finishing animation the method returns before the queue is touched, and the current
    // spot stays current while the animation plays.
    if (!spot->m_collectedAnim.empty()) {
        spot->showCollectCompleteAnimation(m_PlayerRole.get());
        return;
    }
    spot->Collected();
    // Collecting may have destroyed queued spots; their references are dropped first, so that the
    // front of the list is a live one.
    std::erase_if(m_curCollectList, [](const engine::Ref<CollectArea>& s) { return !s; });
    if (m_curCollectList.empty()) return;
    // Cleared because the collect button is offered right here for the promoted spot, and the
    // controller must not hand it on again.
    isCanCheck = false;
    if (auto* gc = GameControl::s_Instance())
        if (GameHud* view = gc->hud()) view->setCollectHandVisiable(true, true);
    CurActiveCollectArea(m_curCollectList.front().get());
    m_curCollectList.erase(m_curCollectList.begin());
}

void MapScript::unFinishCollectCurCollectArea(const std::map<int32_t, int32_t>& left) {
    if (CollectArea* spot = CurActiveCollectArea()) spot->keepOnly(left);
}

bool MapScript::isSaveMapTriggerEnable(int32_t uuid) const {
    return !m_mapData || m_mapData->isSaveMapTriggerEnable(uuid);
}

void MapScript::removeSaveMapDataTrigger(int32_t uuid) {
    if (m_mapData) m_mapData->setSaveMapTriggerDisAble(uuid);
}

double MapScript::utcNow() {
    using namespace std::chrono;
    // Wall-clock time rather than time since start-up, so the seconds since a saved death go on
    // counting while the game is closed.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool MapScript::checkMonsterShow(const Monster& m) const {
    if (!hasHours(m)) return true;
    if (m.m_md->m_isDie) return false;
    const int32_t hour = TimeUnit::getHour();
    // Both ends count: with 8 and 17 the monster shows at 8 and still at 17, but not at 18.
    return m.m_showTimeLimiteUp <= hour && hour <= m.m_showTimeLimiteDown;
}

void MapScript::OnMonsterStart(Monster& m) {
    std::shared_ptr<MonsterData> saved = m_mapData ? m_mapData->getMonsterData(m.m_md->m_uuid) : nullptr;
    if (!saved) {
        // A monster without an identity is never saved: it starts alive on every visit.
        if (m_mapData && m.m_md->m_uuid != -1) m_mapData->m_monsterData.push_back(m.m_md);
    } else {
        // From here the monster works on the saved record, and what its template put in its own
        // record no longer counts.
        m.m_md = saved;
        if (saved->m_isDie) {
            // The cast drops fractions. With a m_flushDelta of 60, a monster dead for 59.9 seconds
            // counts 59 and stays away, and one dead for 60.2 counts 60 and revives. A value of 0
            // or less means it does not come back.
            const auto dead = static_cast<int64_t>(utcNow() - saved->m_dieTime);
            if (saved->m_flushDelta <= 0 || static_cast<float>(dead) < saved->m_flushDelta) {
                engine().destroy(&m.gameObject());
                return;  // away for this visit, and off the hourly list
            }
            saved->m_dieTime = 0;
            saved->m_isDie = false;
        }
    }
    if (!hasHours(m)) return;
    // Listed before it is hidden, since the hourly update is what shows it again when its time
    // comes.
    m_showLimiteByTimeMonster.emplace_back(&m);
    if (!checkMonsterShow(m)) m.gameObject().setActive(false);
}

void MapScript::OnMonsterDie(Monster& m, const std::string& line) {
    // The record and the kill count are updated before the event goes out, so its listeners
    // already find the monster dead and the kill counted.
    m.m_md->m_isDie = true;
    m.m_md->m_dieTime = utcNow();
    PlayerData::addKillNum(m.MonsterNameKey(), 1);
    PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeMonsterDied, .name = m.m_monsterName}.send();
    leaveCorpse(m, line);
    // Cinema 0 is a real one; only a negative number means none.
    if (m.DiedCinema >= 0)
        if (GameControl* control = GameControl::s_Instance()) control->showCinema(m.DiedCinema);
}

CollectArea* MapScript::leaveCorpse(const Monster& m, const std::string& line) {
    engine::Engine& e = engine();
    engine::GameObject* corpse = e.createObject("collectItem", &gameObject());
    // Kept inactive while its parts are added and filled in; it is switched on only once the spot
    // has its drops, icon and identity.
    corpse->setActive(false);
    const engine::Transform& from = m.transform();
    corpse->transform().setPosition(from.position());
    corpse->transform().setRotation(from.rotation());
    corpse->transform().setLocalScale(from.localScale());
    auto* skeleton = corpse->addComponent<engine::WorldSkeleton>();
    if (const auto* own = m.m_spineAnimation.get()) {
        skeleton->m_sortingLayer = own->m_sortingLayer;
        skeleton->m_sortingOrder = own->m_sortingOrder;
        skeleton->setSkeletonData(own->skeletonData());
    }
    // A monster without drops leaves a corpse that offers nothing, and no marker.
    engine::GameObject* icon = nullptr;
    if (!m.m_collectMaterialIdx.empty()) {
        for (const char* name : {"spriteRender", "showPickupObj"}) {
            engine::GameObject* o = e.createObject(name, corpse);
            o->transform().setLocalPosition({});
            auto* sprite = o->addComponent<engine::SpriteRenderer>();
            sprite->setSprite(engine::Sprite::load("ui/common/battle/battle_bg_21"));
            sprite->setSortingLayerName("top");
            // Only the first object, "spriteRender", becomes the spot's icon. Without drops
            // neither is made and the icon reference stays empty.
            if (!icon) icon = o;
        }
    }
    auto* spot = corpse->addComponent<CollectArea>();
    spot->m_collectMaterialIdx = m.m_collectMaterialIdx;
    spot->m_collectMaterialNum = m.m_collectMaterialNum;
    spot->m_activedDistance = 1.0f;
    spot->m_flushDelta = -1;
    spot->m_collectNeedTime = 0;
    spot->m_Render = engine::Ref<engine::GameObject>(corpse);
    spot->m_pointIcon = engine::Ref<engine::GameObject>(icon);
    // Raised before use, so with m_maxuuid at 12 this corpse gets 13 and the next 14, clear of the
    // identities handed out below it.
    spot->m_uuid = ++m_maxuuid;
    spot->setDynamic();
    corpse->setActive(true);
    // A monster without a skeleton gave the corpse no skeleton data, so there may be nothing to
    // animate. The death animation plays once and does not loop.
    if (skeleton->valid()) {
        skeleton->state().setAnimation(0, m.m_animationDie, false);
        // The listener captures nothing, so it does not depend on the monster, which may be gone
        // while the corpse still plays.
        skeleton->state().addEventListener([](const engine::TrackEntry&, const engine::AnimEvent& ev) {
            if (ev.name == "playsound") kro::AudioManager::playAudio(ev.stringValue);
        });
    }
    if (!line.empty())
        if (engine::GameObject* bubble = e.instantiate("Prefabs/talkOverHead", corpse)) {
            bubble->transform().setLocalPosition({});
            if (auto* talk = bubble->getComponent<TalkOverHead>()) talk->showText(line, kCorpseLineSeconds, false);
        }
    // The broadcast in awake ran before the corpse existed, so the corpse needs its own. It comes
    // last, to reach the speech bubble as well.
    corpse->broadcastMessage("setMapScript", engine::Ref<engine::GameObject>(&gameObject()));
    return spot;
}

void MapScript::showDamage(int32_t damage, engine::Vec3 pos, const std::string& path, bool isTx) const {
    if (GameControl* control = GameControl::s_Instance()) control->showDamage(damage, pos, path, isTx);
}

void MapScript::updateTimeLimiteMonsterShow() {
    std::erase_if(m_showLimiteByTimeMonster, [](const engine::Ref<Monster>& m) { return !m; });
    // Works on a copy because showing a monster can run its first frame, and OnMonsterStart then
    // appends to the member list, which would break a loop over it.
    const auto monsters = m_showLimiteByTimeMonster;
    for (const auto& ref : monsters) {
        Monster* m = ref.get();
        // A monster shown or hidden earlier in this loop may have led to the removal of this one.
        if (!m) continue;
        const bool show = checkMonsterShow(*m);
        // Only a change of state is acted on, so a monster already as it should be does not repeat
        // its entrance or exit. It must be active before showIn; on the way out only showOut is
        // called here.
        if (show && !m->gameObject().activeSelf()) {
            m->gameObject().setActive(true);
            m->showIn();
        } else if (!show && m->gameObject().activeSelf()) {
            m->showOut();
        }
    }
}

void MapScript::refreshTaskTip(const std::string& /*name*/, kro::DataBundle* /*bundle*/) {
    for (auto& tip : m_taskTipList)
        if (auto* o = tip.get()) engine().destroy(o);
    m_taskTipList.clear();
    placeTaskTips(PlayerData::getCurMainTask(), {0, 1, 0});
    // The two offsets differ, so when both tasks name the same object the markers stand side by
    // side instead of covering each other.
    placeTaskTips(PlayerData::m_curFocusNormalTaskIdx, {0.5f, 0.5f, 0});
}

// Each entry of the task's "#name#" list marks the active object of that name.
void MapScript::placeTaskTips(int32_t taskId, engine::Vec3 localPosition) {
    if (taskId == -1) return;
    auto task = GameData::m_taskData.find(taskId);
    // A task without a table entry, or one without a list, simply gets no markers.
    if (task == GameData::m_taskData.end() || !task->second.m_tipPosInMap) return;
    const std::string& list = *task->second.m_tipPosInMap;
    for (size_t from = 0; from <= list.size();) {
        // For "#A#,#B#" the first comma is at 3, giving "#A#"; then none is found, the size 7
        // stands in for it and gives "#B#". The next start, 8, is past the size and ends the loop.
        const size_t comma = std::min(list.find(',', from), list.size());
        std::string entry = list.substr(from, comma - from);
        from = comma + 1;
        // An entry without "#" is skipped; in the others each "#" is removed, so "#Door#" looks
        // for "Door". Spaces are kept and count as part of the name.
        if (entry.find('#') == std::string::npos) continue;
        std::erase(entry, '#');
        engine::GameObject* target = engine().find(entry);
        if (!target) continue;
        engine::GameObject* tip = engine().instantiate("Prefabs/taskTipInMap", target);
        if (!tip) continue;
        // Set while the marker is still the target's child, so the offset is measured from the
        // target. Only then does it become the target's sibling.
        tip->transform().setLocalPosition(localPosition);
        tip->setParent(target->parent(), true);
        m_taskTipList.emplace_back(tip);
    }
}
