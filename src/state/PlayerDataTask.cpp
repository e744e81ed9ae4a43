#include <algorithm>

#include "state/PlayerData.h"

int32_t PlayerData::getCurMainTask() { return curActivedMainTaskIdx; }

bool PlayerData::isTaskComplete(int32_t taskId) {
    return std::find(m_curCompleteTask.begin(), m_curCompleteTask.end(), taskId) != m_curCompleteTask.end();
}

std::vector<int32_t> PlayerData::checkTaskComplete() { return {}; }

bool PlayerData::isTeachComplete(int32_t lesson) { return m_teachedValue.has(lesson); }

void PlayerData::completeTeach(int32_t lesson) { m_teachedValue.set(lesson); }
