// The task rules on the player state: activating and completing tasks, the completion and hand-in
// tests, the kill counters, and the lesson flags.
#include <algorithm>

#include "data/GameData.h"
#include "data/taskTypeData.h"
#include "engine/core/Log.h"
#include "services/talkingDataSdk.h"
#include "state/PlayerData.h"
#include "state/PlayerWorld.h"
#include "state/TaskChangedEvent.h"
#include "state/playerMaterialManager.h"

using kro::Common::GameData;
using kro::Common::TaskData;

namespace {

// The tutorial's last task: the way to the boat.
constexpr int32_t kToTheBoatTask = 112;

// The task's definition; null, with a warning naming what was asked, for an id the table does not hold.
const TaskData* definedTask(int32_t id, const char* doing) {
    const TaskData* task = GameData::taskOf(id);
    if (!task) engine::log::warn("task {} has no definition; it is not {}", id, doing);
    return task;
}

const kro::Common::taskKillData* killOf(const TaskData& task) {
    return dynamic_cast<const kro::Common::taskKillData*>(task.m_data.get());
}

const kro::Common::taskCollectData* collectOf(const TaskData& task) {
    return dynamic_cast<const kro::Common::taskCollectData*>(task.m_data.get());
}

bool isKillKind(const TaskData& task) {
    return task.m_type == kro::taskTarget_Type_kill || task.m_type == kro::taskTarget_Type_killMonsterToSomeOne;
}

// The first position of the monster in the kill task's target; -1 when it is not there.
int32_t monsterIndex(int32_t taskIdx, std::string_view name) {
    const TaskData* task = GameData::taskOf(taskIdx);
    const auto* kill = task ? killOf(*task) : nullptr;
    if (!kill || !kill->m_killMonster) return -1;
    const auto& names = *kill->m_killMonster;
    auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int32_t>(at - names.begin());
}

// A kill task's target is met: its counter is full, or it has none.
bool killsDone(int32_t taskIdx) {
    const CountTypeTask* counter = PlayerData::getActiveTaskFinish(taskIdx);
    return !counter || counter->isTaskCompleted();
}

std::string nameOf(const TaskData& task) { return task.m_name.value_or(""); }

}  // namespace

int32_t PlayerData::getCurMainTask() { return curActivedMainTaskIdx; }

bool PlayerData::isTaskComplete(int32_t taskId) {
    return std::find(m_curCompleteTask.begin(), m_curCompleteTask.end(), taskId) != m_curCompleteTask.end();
}

bool PlayerData::isTaskActive(int32_t taskId) {
    if (taskId == -1) return false;
    return taskId == curActivedMainTaskIdx ||
           std::find(m_curActivedNormalTaskIdx.begin(), m_curActivedNormalTaskIdx.end(), taskId) !=
               m_curActivedNormalTaskIdx.end();
}

void PlayerData::setTask(bool isMain, int32_t taskIdx) {
    if (taskIdx == kToTheBoatTask) PlayerWorld::current().showWayToTheBoat();
    if (isTaskComplete(taskIdx)) return;
    if (isMain && taskIdx == -1) {
        curActivedMainTaskIdx = -1;
        return;
    }
    if (!isMain && (taskIdx == -1 || isTaskActive(taskIdx))) return;
    const TaskData* task = definedTask(taskIdx, "activated");
    if (!task) return;
    auto* sdk = talkingDataSdk::_instance();
    if (isMain) {
        curActivedMainTaskIdx = taskIdx;
        if (sdk) sdk->taskMainReceive(nameOf(*task), 1);
    } else {
        m_curActivedNormalTaskIdx.push_back(taskIdx);
        if (sdk) sdk->taskNormalReceive(nameOf(*task), 1);
    }
    if (isKillKind(*task)) addActiveTaskFinishNum(taskIdx);
    // A copy: a child activates its own children, but the table stays as it is.
    const std::vector<int32_t> children = task->m_childTaskIdxs.value_or(std::vector<int32_t>{});
    for (int32_t child : children) setTask(false, child);
}

void PlayerData::setCompleteTask(int32_t idx) {
    if (idx == kToTheBoatTask) PlayerWorld::current().startShipPassage();
    if (isTaskComplete(idx)) return;
    const TaskData* task = definedTask(idx, "completed");
    if (!task) return;
    m_curCompleteTask.push_back(idx);
    removeActiveTaskFinishNum(idx);
    for (int32_t child : task->m_childTaskIdxs.value_or(std::vector<int32_t>{})) removeActiveTaskFinishNum(child);
    auto* sdk = talkingDataSdk::_instance();
    if (task->isMianTask()) {
        if (sdk) sdk->taskMainEnd(nameOf(*task), 1);
        setTask(true, task->m_nextTask);
    } else {
        if (sdk) sdk->taskNormalEnd(nameOf(*task), 1);
        if (task->m_nextTask >= 0) {
            setTask(false, task->m_nextTask);
            if (m_curFocusNormalTaskIdx == idx) m_curFocusNormalTaskIdx = task->m_nextTask;
        }
        std::erase(m_curActivedNormalTaskIdx, idx);
    }
    if (task->m_type == kro::taskTarget_Type_sendGoodsToSomeOne)
        if (const auto* goods = collectOf(*task); goods && goods->m_materialIdx && goods->m_materialNum) {
            const bool atHome = PlayerWorld::current().isAtHome();
            const auto& ids = *goods->m_materialIdx;
            const auto& nums = *goods->m_materialNum;
            for (size_t i = 0; i < ids.size() && i < nums.size(); ++i) {
                if (atHome)
                    playerMaterialManager::Intance().RemoveMaterialByDataIdx(ids[i], nums[i]);
                else
                    m_bagData.removeMateriaByData(ids[i], nums[i]);
            }
        }
    TaskChangedEvent{idx}.send();
}

bool PlayerData::hasTaskGoods(int32_t idx) {
    const TaskData* task = GameData::taskOf(idx);
    const auto* goods = task ? collectOf(*task) : nullptr;
    if (!goods || !goods->m_materialIdx) return true;
    const bool atHome = PlayerWorld::current().isAtHome();
    const auto& ids = *goods->m_materialIdx;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int32_t need = goods->m_materialNum && i < goods->m_materialNum->size() ? (*goods->m_materialNum)[i] : 0;
        const int32_t have = atHome ? playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(ids[i])
                                    : m_bagData.numOfMaterial(ids[i]);
        if (have < need) return false;
    }
    return true;
}

std::vector<int32_t> PlayerData::checkTaskComplete() {
    std::vector<int32_t> walk = m_curActivedNormalTaskIdx;
    if (curActivedMainTaskIdx != -1) walk.push_back(curActivedMainTaskIdx);
    std::vector<int32_t> done;
    for (int32_t id : walk) {
        const TaskData* task = GameData::taskOf(id);
        if (!task) continue;
        switch (task->m_type) {
            case kro::taskTarget_Type_collectOrProduct:
                if (task->isChildTask() || hasTaskGoods(id)) done.push_back(id);
                break;
            case kro::taskTarget_Type_kill:
                if (killsDone(task->m_data ? task->m_data->m_taskId : id)) done.push_back(id);
                break;
            default:
                break;
        }
    }
    return done;
}

bool PlayerData::checkTaskComplete(int32_t idx) {
    const TaskData* task = GameData::taskOf(idx);
    return task && task->isChildTask() && task->m_type == kro::taskTarget_Type_collectOrProduct && hasTaskGoods(idx);
}

bool PlayerData::checkTaskCanDeliver(int32_t idx) {
    if (!isTaskActive(idx)) return false;
    const TaskData* task = GameData::taskOf(idx);
    if (!task) return false;
    switch (task->m_type) {
        case kro::taskTarget_Type_killMonsterToSomeOne:
            if (!killsDone(idx)) return false;
            break;
        case kro::taskTarget_Type_sendGoodsToSomeOne:
            if (!hasTaskGoods(idx)) return false;
            break;
        case kro::taskTarget_Type_goTargetPos:
        case kro::taskTarget_Type_talkTosameOne:
            break;
        default:
            return false;
    }
    TaskChangedEvent{}.send();
    return true;
}

void PlayerData::addActiveTaskFinishNum(int32_t taskIdx) {
    if (!getActiveTaskFinish(taskIdx)) m_curActiveTaskFinishDic.emplace_back(taskIdx);
}

void PlayerData::removeActiveTaskFinishNum(int32_t taskIdx) {
    auto it = std::find_if(m_curActiveTaskFinishDic.begin(), m_curActiveTaskFinishDic.end(),
                           [taskIdx](const CountTypeTask& c) { return c.m_taskIdx == taskIdx; });
    if (it != m_curActiveTaskFinishDic.end()) m_curActiveTaskFinishDic.erase(it);
}

const CountTypeTask* PlayerData::getActiveTaskFinish(int32_t taskIdx) {
    auto it = std::find_if(m_curActiveTaskFinishDic.begin(), m_curActiveTaskFinishDic.end(),
                           [taskIdx](const CountTypeTask& c) { return c.m_taskIdx == taskIdx; });
    return it == m_curActiveTaskFinishDic.end() ? nullptr : &*it;
}

int32_t PlayerData::getActiveTaskFinishNum(int32_t taskIdx, std::string_view name) {
    const CountTypeTask* counter = getActiveTaskFinish(taskIdx);
    return counter ? counter->getValue(monsterIndex(taskIdx, name)) : 0;
}

void PlayerData::addKillNum(const std::string& name, int32_t num) {
    m_killEnemyNum[name] += num;
    for (CountTypeTask& counter : m_curActiveTaskFinishDic)
        counter.addValue(monsterIndex(counter.m_taskIdx, name), num);
    TaskChangedEvent{}.send();
}

bool PlayerData::isTeachComplete(int32_t lesson) { return m_teachedValue.has(lesson); }

void PlayerData::completeTeach(int32_t lesson) {
    if (lesson < 0) return;
    PlayerWorld::current().lessonDone(lesson);
    m_teachedValue.set(lesson);
}

void PlayerData::removetTeach(int32_t lesson) { m_teachedValue.reset(lesson); }
