#include "state/PlayerData.h"

int32_t PlayerData::getCurMainTask() { return curActivedMainTaskIdx; }

bool PlayerData::isTeachComplete(int32_t lesson) { return m_teachedValue.has(lesson); }

void PlayerData::completeTeach(int32_t lesson) { m_teachedValue.set(lesson); }
