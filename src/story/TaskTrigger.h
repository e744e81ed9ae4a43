// A task giver: a distance trigger (kind 3) that holds the tasks it hands out, in order. On a teammate
// entries 0, 1 and 2 are its likability tasks, which the teammate offers through it at each likability
// threshold. A component of a map object or a teammate; it lives with its object.
//
// So far it holds its tasks for the teammates; offering and handing them in on approach come with the
// task rules.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/resources/FieldReaders.h"
#include "world/RoleDiatnceEvent.h"

// One task of a task giver: {"m_taskId": 12}.
struct TaskTriggerData {
    int32_t m_taskId = -1;
};
void readField(const nlohmann::json& v, TaskTriggerData& out, engine::FieldContext& ctx);

class TaskTrigger : public RoleDiatnceEvent {
public:
    std::vector<TaskTriggerData> m_taskDatas;
    int32_t m_uuid = -1;  // identity in the map

    void awake() override;
};
