/*
 * Keeps track of completed tasks, finished lessons and kills. A kill goes into a total per monster
 * name and into the counters of active kill tasks, whose positions follow the name list in the
 * task's definition; reading a task's progress repeats that position lookup.
 */
#include <algorithm>

#include "data/GameData.h"
#include "data/taskTypeData.h"
#include "state/PlayerData.h"
#include "state/TaskChangedEvent.h"

int32_t PlayerData::getCurMainTask() { return curActivedMainTaskIdx; }

bool PlayerData::isTaskComplete(int32_t taskId) {
    return std::find(m_curCompleteTask.begin(), m_curCompleteTask.end(), taskId) != m_curCompleteTask.end();
}

void PlayerData::setCompleteTask(int32_t taskId) {
    // Completing a task a second time adds nothing, so its id is not listed twice.
    if (!isTaskComplete(taskId)) m_curCompleteTask.push_back(taskId);
}

std::vector<int32_t> PlayerData::checkTaskComplete() { return {}; }

bool PlayerData::isTeachComplete(int32_t lesson) { return m_teachedValue.has(lesson); }

void PlayerData::completeTeach(int32_t lesson) { m_teachedValue.set(lesson); }

int32_t PlayerData::getActiveTaskFinishNum(int32_t taskIdx, std::string_view name) {
    auto counter = std::find_if(m_curActiveTaskFinishDic.begin(), m_curActiveTaskFinishDic.end(),
                                [taskIdx](const CountTypeTask& c) { return c.m_taskIdx == taskIdx; });
    if (counter == m_curActiveTaskFinishDic.end()) return 0;
    auto task = kro::Common::GameData::m_taskData.find(taskIdx);
    if (task == kro::Common::GameData::m_taskData.end()) return 0;
    const auto* kill = dynamic_cast<const kro::Common::taskKillData*>(task->second.m_data.get());
    if (!kill || !kill->m_killMonster) return 0;
    const auto& names = *kill->m_killMonster;
    const auto at = static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    // An unlisted name gives names.size(), and the counts may be shorter than the names until
    // addKillNum() grows them. With names {A, B} and counts {4}, A reads 4 and B reads 0.
    return at < names.size() && at < counter->m_curCount.size() ? counter->m_curCount[at] : 0;
}

void PlayerData::addKillNum(const std::string& name, int32_t num) {
    m_killEnemyNum[name] += num;
    for (CountTypeTask& counter : m_curActiveTaskFinishDic) {
        auto task = kro::Common::GameData::m_taskData.find(counter.m_taskIdx);
        if (task == kro::Common::GameData::m_taskData.end()) continue;
        const auto* kill = dynamic_cast<const kro::Common::taskKillData*>(task->second.m_data.get());
        if (!kill || !kill->m_killMonster) continue;
        const auto& names = *kill->m_killMonster;
        const auto at = static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
        if (at >= names.size()) continue;
        // With names {A, B} and no counts yet, two kills of B give {0, 2}.
        if (counter.m_curCount.size() < names.size()) counter.m_curCount.resize(names.size(), 0);
        counter.m_curCount[at] += num;
    }
    // Sent once, after the counters are updated, even when no active task lists this monster.
    TaskChangedEvent{}.send();
}
