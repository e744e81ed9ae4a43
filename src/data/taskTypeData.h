// The target record of a task, by kind: which monsters to kill, which goods to collect, produce or
// deliver, or what power to reach. Owned by its TaskData; read-only at run time. Going to a place and
// talking to someone have no target record. The lists are optional for the same reason as TaskData's:
// the task table keeps "none" apart from "empty".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kro::Common {

class taskTypeData {
public:
    virtual ~taskTypeData() = default;
    int32_t m_taskId = 0;  // the task it belongs to
};

// taskTarget_Type_kill and taskTarget_Type_killMonsterToSomeOne: parallel lists.
class taskKillData : public taskTypeData {
public:
    std::optional<std::vector<int32_t>> m_killNum;
    std::optional<std::vector<std::string>> m_killMonster;
};

// taskTarget_Type_collectOrProduct and taskTarget_Type_sendGoodsToSomeOne: parallel lists of item
// definition ids and counts.
class taskCollectData : public taskTypeData {
public:
    std::optional<std::vector<int32_t>> m_materialIdx;
    std::optional<std::vector<int32_t>> m_materialNum;
};

// taskTarget_Type_addpower: done when the player's power is at least m_targetPower.
class taskPowerData : public taskTypeData {
public:
    int32_t m_targetPower = 0;
};

}  // namespace kro::Common
