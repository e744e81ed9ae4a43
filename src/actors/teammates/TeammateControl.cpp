/*
 * Handles teammates for the game controller m_gc: recruiting, talking, taking one along and
 * pointing it at monsters. Distance trigger events start two paths: teammateTriggerEvent recruits,
 * while teammateTalkEvent stores the teammate in m_CurrChatTeamer. talkToTeammate, excuteTeamEvent
 * and ShowStoreHouse work on that stored reference, so the talk event has to come first; without
 * teammate data there they stop early. The order of PlayerData::m_teammates decides which place at
 * home a teammate gets.
 */
#include "actors/teammates/TeammateControl.h"

#include <fmt/format.h>

#include <algorithm>

#include "actors/monsters/Monster.h"
#include "actors/teammates/TeammateData.h"
#include "actors/teammates/TeammateLogic.h"
#include "actors/teammates/TeammateManager.h"
#include "actors/teammates/TeammateTrigger.h"
#include "data/Cinema_FrameEvent.h"
#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/MaterialData.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/AudioManager.h"
#include "framework/DataBundle.h"
#include "framework/Random.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "framework/uiParam.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "story/TalkCinemaDialog.h"
#include "world/DistanceTriggerEvent.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/MapScript.h"

namespace {

constexpr float kRewardToastDelay = 0.35f;
constexpr int32_t kRewardEveryDays = 2;
constexpr const char* kHomePositionPrefix = "teammate_p";

bool owned(const std::string& path) {
    const auto& mates = PlayerData::m_teammates;
    return std::find(mates.begin(), mates.end(), path) != mates.end();
}

bool completed(int32_t task) {
    const auto& done = PlayerData::getAllCompleteTask();
    return std::find(done.begin(), done.end(), task) != done.end();
}

TeammateData* dataOf(engine::GameObject* mate) { return mate ? mate->getComponent<TeammateData>() : nullptr; }

}  // namespace

// The index is the teammate's position in PlayerData::m_teammates and completes the place's name:
// 0 looks for teammate_p0. A missing map and a missing place both give nullopt.
std::optional<engine::Vec2> TeammateControl::teammateHomePosition(size_t i) const {
    const MapScript* map = m_gc.mapScript();
    const engine::GameObject* place = map ? map->gameObject().find(kHomePositionPrefix + std::to_string(i)) : nullptr;
    if (!place) return std::nullopt;
    return place->transform().position().xy();
}

void TeammateControl::setTeammatePosistionInHome() {
    std::vector<engine::Vec2> pos;
    for (size_t i = 0; i < PlayerData::m_teammates.size(); ++i) {
        const auto p = teammateHomePosition(i);
        // The places pair with the teammates in order: the ones without a place stay where they are.
        if (!p) {
            engine::log::warn("{} has no '{}{}': teammates from number {} on keep their places", m_gc.curMap(),
                              kHomePositionPrefix, i, i);
            // Skipping just the gap would shift the later places by one: with teammate_p1 absent,
            // teammate_p2 would go to the second teammate.
            break;
        }
        pos.push_back(*p);
    }
    TeammateManager::resetHomeTeammatePos(pos);
}

void TeammateControl::teammateTriggerEvent(const DistanceTriggerEvent& e) {
    TeammateTrigger* trigger = e.teammateTrigger;
    if (!trigger) return;
    const std::string path = trigger->m_teammatePrefab;
    if (e.fun == "start") {
        // A teammate recruited earlier has no more use for its trigger, so the trigger's object is
        // removed at start.
        if (owned(path)) m_gc.engine().destroy(&trigger->gameObject());
        return;
    }
    // An empty task list passes all_of, so such a trigger recruits at once. The owned check keeps
    // a path from entering the list twice when the trigger fires again.
    if (owned(path) || !std::ranges::all_of(trigger->m_cmptTaskidx, completed)) return;
    if (trigger->m_cinemaIdx >= 0) m_gc.showCinema(trigger->m_cinemaIdx);
    PlayerData::m_teammates.push_back(path);
    TeammateLogic* mate = TeammateManager::InstantiateTeammate(path);
    if (!mate) return;
    if (m_gc.isInHome()) {
        // The newcomer is last in the list: with three teammates its index is 2 and its place
        // teammate_p2.
        if (const auto p = teammateHomePosition(PlayerData::m_teammates.size() - 1)) {
            mate->transform().setPosition({p->x, p->y, mate->transform().position().z});
            mate->m_homePos = *p;
        } else {
            engine::log::warn("{} has no '{}{}': the new teammate stays where its template puts it", m_gc.curMap(),
                              kHomePositionPrefix, PlayerData::m_teammates.size() - 1);
        }
    }
    // Its record (with its new weapon in the store) exists before the player save writes the store; a
    // recruit away from home is saved too, so quitting before the next save keeps it.
    if (auto* data = mate->m_teamateData.get()) data->loadDataFromFile();
    PlayerData::saveToFile();
}

void TeammateControl::talkToTeammate() {
    kro::AudioManager::playAudio("au_Click");
    const TeammateData* data = dataOf(m_CurrChatTeamer.get());
    if (!data) {
        engine::log::warn("no teammate is in talk range; there is nobody to talk to");
        return;
    }
    // The callback is bound to the controller m_gc, not to this object, and runs when the talk
    // raises a frame event.
    ShowTeamTalk(teamTalkCinema(*data, TimeUnit::getSurviverDay()),
                 kro::Callback<int32_t, int32_t>(&m_gc, &GameControl::excuteTeamEvent));
}

// The reward talk takes precedence over the task talk. With the last reward on day 3, day 4 gives
// a difference of 1 and falls through, while day 5 gives 2 and picks the reward. The task talk
// applies from the completion of the begin task until the end task is completed too.
int32_t TeammateControl::teamTalkCinema(const TeammateData& mate, int32_t day) {
    if (day - mate.getLastGetRewaedDay() >= kRewardEveryDays) return mate.m_RewardChatCinemaId;
    if (completed(mate.m_beginTalkByTaskId) && !completed(mate.m_endTalkByTaskId)) return mate.m_onTaskChatCinemaId;
    return mate.m_noRewardChatCinemaId;
}

// The teammate talk is a talk cinema whose frame events alone come to the callback: it has no end or
// frame listener of the controller's, so it moves no task and no item.
TalkCinemaDialog* TeammateControl::ShowTeamTalk(int32_t id, std::optional<kro::Callback<int32_t, int32_t>> callback) {
    TalkCinemaDialog* talk = TalkCinemaDialog::open(id, &m_gc);
    if (talk && callback) talk->addFrameEventCallBack(std::move(*callback));
    return talk;
}

void TeammateControl::excuteTeamEvent(int32_t /*cid*/, int32_t id) {
    engine::GameObject* mate = m_CurrChatTeamer.get();
    TeammateData* data = dataOf(mate);
    if (!data) return;
    GameHud* view = m_gc.hud();
    if (id == kro::Cinema_FrameEvent_showTeammate) {
        if (data->m_rewardItem.empty()) {
            engine::log::warn("{} has no reward items; the reward talk gives nothing", mate->path());
            // Returning here leaves the reward day as it was, so the reward talk stays due.
            return;
        }
        // The list is known to be non-empty here; passing its size as the upper bound relies on
        // Range leaving that bound out.
        const auto& reward = data->m_rewardItem[static_cast<size_t>(
            kro::Random::Range(0, static_cast<int32_t>(data->m_rewardItem.size())))];
        playerMaterialManager::Intance().AddMaterial(reward.rewardMatIdx, reward.rewardMatNum);
        const auto& items = kro::Common::GameData::m_materialData;
        const auto item = items.find(reward.rewardMatIdx);
        // A material without an entry in the table is still added; the toast just gets an empty
        // name.
        const std::string name = item != items.end() && item->second ? item->second->m_Name : std::string();
        if (view)
            view->showDefaultToastHeightWithText(
                fmt::format("\n获得{}\n", kro::Common::CodeTexts::nameAmount(name, reward.rewardMatNum)),
                kRewardToastDelay);
        // Recording today moves teamTalkCinema off the reward talk until two days have passed.
        data->setLastGetRewardDay(TimeUnit::getSurviverDay());
    } else if (id == kro::Cinema_FrameEvent_takeTeamer) {
        if (!data->isFitToCarry()) {
            // True below a tenth of full health, worked out by multiplying instead of dividing:
            // with a maximum of 200, 19 gives 190 < 200, while 20 gives 200 and is false.
            if (view) view->showTeamerState(data->getCurHp() * 10 < data->getMaxHp());
            return;
        }
        if (view) view->showDefaultToast("teammates carry successfully");
        TeammateManager::setCurUsedTeammate(mate->getComponent<TeammateLogic>());
    }
}

// The storehouse for the teammate being talked to: its character page, for giving and treating.
void TeammateControl::ShowStoreHouse() {
    TeammateData* data = dataOf(m_CurrChatTeamer.get());
    if (!data) {
        engine::log::warn("no teammate is being talked to; the storehouse stays closed");
        return;
    }
    auto param = std::make_shared<kro::UI::uiParam>();
    param->PutObjectValue("TeammateData", data);
    kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_storehouse, param);
    if (GameHud* hud = m_gc.hud()) hud->CloseTeamerPancel();
}

// The teammate in use takes up the player's fights: the monster the player strikes or that strikes the
// player.
void TeammateControl::teammateAttackEvent(kro::DataBundle* bundle) {
    TeammateLogic* mate = TeammateManager::curUsedTeammate();
    engine::GameObject* player = m_gc.playerObject();
    if (!mate || !player || !bundle || m_gc.isInHome() || !mate->gameObject().activeInHierarchy()) return;
    auto attacker = bundle->getValue("attacker", engine::Ref<engine::GameObject>());
    auto hurter = bundle->getValue("hurter", engine::Ref<engine::GameObject>());
    engine::GameObject* monster = nullptr;
    if (attacker.get() == player)
        monster = hurter.get();
    else if (hurter.get() == player)
        monster = attacker.get();
    // The pointer stays null when the player is on neither side of the hit; the component check
    // leaves out opponents that are not monsters.
    if (monster && monster->getComponent<Monster>()) mate->setAttackTarget(monster);
}

// The stored teammate is replaced whether the event is active or not; just the button depends on
// the event being active and on being at home.
void TeammateControl::teammateTalkEvent(const DistanceTriggerEvent& e) {
    m_CurrChatTeamer = e.gameobject;
    if (GameHud* hud = m_gc.hud()) hud->showTeamHouseButton(e.active && m_gc.isInHome());
}
