// A tip about one task for the HUD's tip queue: a task completed (with its rewards) or started. Made by
// the controller and the HUD when a task starts or completes, dropped once shown.
#pragma once

#include <cstdint>
#include <map>

namespace kro::Common {

class TaskTipData {
public:
    bool m_isComplete = true;  // false for a tip that announces a started task
    int32_t m_taskId = 0;
    std::map<int32_t, int32_t> m_reward;  // item definition id to count; empty for a started task
};

}  // namespace kro::Common
