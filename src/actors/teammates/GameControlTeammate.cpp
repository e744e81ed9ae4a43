// The teammates' part of the game controller: recruiting at a teammate's trigger, the talk with its
// reward and carry check, the storehouse for the teammate talked to, the places at home, and the target
// of the teammate in use.
#include <fmt/format.h>

#include <algorithm>

#include "actors/monsters/Monster.h"
#include "actors/teammates/TeammateData.h"
#include "actors/teammates/TeammateLogic.h"
#include "actors/teammates/TeammateManager.h"
#include "actors/teammates/TeammateTrigger.h"
#include "data/Cinema_FrameEvent.h"
#include "data/GameData.h"
#include "data/MaterialData.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/AudioManager.h"
#include "framework/DataBundle.h"
#include "framework/Random.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "story/TalkCinemaDialog.h"
#include "views/inventory/StoreHouse.h"
#include "world/GameControl.h"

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

std::optional<engine::Vec2> GameControl::teammateHomePosition(size_t i) const {
    const MapScript* map = m_mapScript.get();
    const engine::GameObject* place = map ? map->gameObject().find(kHomePositionPrefix + std::to_string(i)) : nullptr;
    if (!place) return std::nullopt;
    return place->transform().position().xy();
}

void GameControl::setTeammatePosistionInHome() {
    std::vector<engine::Vec2> pos;
    for (size_t i = 0; i < PlayerData::m_teammates.size(); ++i) {
        const auto p = teammateHomePosition(i);
        // The places pair with the teammates in order: the ones without a place stay where they are.
        if (!p) {
            engine::log::warn("{} has no '{}{}': teammates from number {} on keep their places", m_curMap,
                              kHomePositionPrefix, i, i);
            break;
        }
        pos.push_back(*p);
    }
    TeammateManager::resetHomeTeammatePos(pos);
}

void GameControl::teammateTriggerEvent(const DistanceTriggerEvent& e) {
    TeammateTrigger* trigger = e.teammateTrigger;
    if (!trigger) return;
    const std::string path = trigger->m_teammatePrefab;
    if (e.fun == "start") {
        if (owned(path)) engine().destroy(&trigger->gameObject());
        return;
    }
    if (owned(path) || !std::ranges::all_of(trigger->m_cmptTaskidx, completed)) return;
    if (trigger->m_cinemaIdx >= 0) showCinema(trigger->m_cinemaIdx);
    PlayerData::m_teammates.push_back(path);
    TeammateLogic* mate = TeammateManager::InstantiateTeammate(path);
    if (!mate) return;
    if (isInHome()) {
        if (const auto p = teammateHomePosition(PlayerData::m_teammates.size() - 1)) {
            mate->transform().setPosition({p->x, p->y, mate->transform().position().z});
            mate->m_homePos = *p;
        } else {
            engine::log::warn("{} has no '{}{}': the new teammate stays where its template puts it", m_curMap,
                              kHomePositionPrefix, PlayerData::m_teammates.size() - 1);
        }
    }
    // Its record (with its new weapon in the store) exists before the player save writes the store; a
    // recruit away from home is saved too, so quitting before the next save keeps it.
    if (auto* data = mate->m_teamateData.get()) data->loadDataFromFile();
    PlayerData::saveToFile();
}

void GameControl::talkToTeammate() {
    kro::AudioManager::playAudio("au_Click");
    const TeammateData* data = dataOf(m_CurrChatTeamer.get());
    if (!data) {
        engine::log::warn("no teammate is in talk range; there is nobody to talk to");
        return;
    }
    ShowTeamTalk(teamTalkCinema(*data, TimeUnit::getSurviverDay()),
                 kro::Callback<int32_t, int32_t>(this, &GameControl::excuteTeamEvent));
}

int32_t GameControl::teamTalkCinema(const TeammateData& mate, int32_t day) {
    if (day - mate.getLastGetRewaedDay() >= kRewardEveryDays) return mate.m_RewardChatCinemaId;
    if (completed(mate.m_beginTalkByTaskId) && !completed(mate.m_endTalkByTaskId)) return mate.m_onTaskChatCinemaId;
    return mate.m_noRewardChatCinemaId;
}

// The teammate talk is a talk cinema whose frame events come to the callback; until the talk cinema
// dialog exists showCinema opens nothing.
TalkCinemaDialog* GameControl::ShowTeamTalk(int32_t id, std::optional<kro::Callback<int32_t, int32_t>> callback) {
    TalkCinemaDialog* talk = showCinema(id, std::nullopt, callback);
    if (!talk) engine::log::warn("there is no talk cinema dialog yet; teammate talk {} is not shown", id);
    return talk;
}

void GameControl::excuteTeamEvent(int32_t /*cid*/, int32_t id) {
    engine::GameObject* mate = m_CurrChatTeamer.get();
    TeammateData* data = dataOf(mate);
    if (!data) return;
    GameView* view = m_gameView.get();
    if (id == kro::Cinema_FrameEvent_showTeammate) {
        if (data->m_rewardItem.empty()) {
            engine::log::warn("{} has no reward items; the reward talk gives nothing", mate->path());
            return;
        }
        const auto& reward = data->m_rewardItem[static_cast<size_t>(
            kro::Random::Range(0, static_cast<int32_t>(data->m_rewardItem.size())))];
        playerMaterialManager::Intance().AddMaterial(reward.rewardMatIdx, reward.rewardMatNum);
        const auto& items = kro::Common::GameData::m_materialData;
        const auto item = items.find(reward.rewardMatIdx);
        const std::string name = item != items.end() && item->second ? item->second->m_Name : std::string();
        if (view)
            view->showDefaultToastHeightWithText(fmt::format("\n获得{}X{}\n", name, reward.rewardMatNum),
                                                 kRewardToastDelay);
        data->setLastGetRewardDay(TimeUnit::getSurviverDay());
    } else if (id == kro::Cinema_FrameEvent_takeTeamer) {
        if (!data->isFitToCarry()) {
            if (view) view->showTeamerState(data->getCurHp() * 10 < data->getMaxHp());
            return;
        }
        if (view) view->showDefaultToast("teammates carry successfully");
        TeammateManager::setCurUsedTeammate(mate->getComponent<TeammateLogic>());
    }
}

// The storehouse for the teammate being talked to: its character page, for giving and treating.
void GameControl::ShowStoreHouse() {
    TeammateData* data = dataOf(m_CurrChatTeamer.get());
    if (!data) {
        engine::log::warn("no teammate is being talked to; the storehouse stays closed");
        return;
    }
    if (auto* store =
            dynamic_cast<StoreHouse*>(kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_storehouse, nullptr))) {
        store->m_isRole = false;
        store->m_teamData.reset(data);
    }
    if (auto* hud = m_gameView.get()) hud->CloseTeamerPancel();
}

// The teammate in use takes up the player's fights: the monster the player strikes or that strikes the
// player.
void GameControl::teammateAttackEvent(kro::DataBundle* bundle) {
    TeammateLogic* mate = TeammateManager::curUsedTeammate();
    engine::GameObject* player = playerObject();
    if (!mate || !player || !bundle || isInHome() || !mate->gameObject().activeInHierarchy()) return;
    auto attacker = bundle->getValue("attacker", engine::Ref<engine::GameObject>());
    auto hurter = bundle->getValue("hurter", engine::Ref<engine::GameObject>());
    engine::GameObject* monster = nullptr;
    if (attacker.get() == player)
        monster = hurter.get();
    else if (hurter.get() == player)
        monster = attacker.get();
    if (monster && monster->getComponent<Monster>()) mate->setAttackTarget(monster);
}
