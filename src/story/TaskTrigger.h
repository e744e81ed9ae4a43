// A task giver: a distance trigger (kind 3) on a person, a teammate or a place. When the player comes near,
// the tasks it receives are handed in and the next task it hands out is given, with a talk cinema
// (GameControl::executeTaskTrigger). On a teammate entries 0, 1 and 2 of m_taskDatas are its likability
// tasks, which the teammate offers through it at each likability threshold. A component of a map object
// or a teammate; it lives with its object.
//
// A giver with an activation distance of 100 or more re-fires wherever the player stands when a task it
// receives becomes deliverable ("PlayerDataChanged"): its distance drops to 0 and comes back as 1000 a
// moment later, so the player leaves and enters it again.
//
//   { "type": "TaskTrigger", "m_activedDistance": 2, "m_receivedTaskId": [3, 6], "m_uuid": 931,
//     "m_taskDatas": [ { "m_taskId": 31, "m_completeTaskId": [6], "m_cinemaId": 34 } ] }
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "world/RoleDiatnceEvent.h"

namespace kro {
class DataBundle;
}

// One task a giver can hand out, with what it needs first.
struct TaskTriggerData {
    int32_t m_taskId = -1;
    std::vector<int32_t> m_completeTaskId;   // tasks completed first
    int32_t m_goodReputation = 0;            // at least this good reputation
    int32_t m_badReputation = 0;             // at least this bad reputation
    std::vector<int32_t> m_needMaterials;    // items in the bag (not taken)
    std::vector<int32_t> m_needMaterialNum;  // their counts, index-aligned
    int32_t m_teammareFriendly = 0;          // not read
    int32_t m_cinemaId = -1;                 // the talk cinema when it is handed out

    // Whether the task can be handed out now: not completed; active already (its cinema shows again),
    // or every listed task completed, both reputations reached and the items in the bag (the bag only,
    // also at home).
    bool cantrigger() const;
};
// {"m_taskId": 12, ...}; a count list shorter than its item list is refused.
void readField(const nlohmann::json& v, TaskTriggerData& out, engine::FieldContext& ctx);

class TaskTrigger : public RoleDiatnceEvent {
public:
    // A distance from which the giver re-fires wherever the player stands; the distance it takes then.
    static constexpr float kFarDistance = 100;
    static constexpr float kEverywhere = 1000;
    static constexpr float kRefireDelay = 0.2f;

    int32_t m_defaultCinemaId = -1;         // shown when nothing is handed in or out; -1 none
    std::vector<int32_t> m_receivedTaskId;  // tasks handed in here, in order
    // Object i is activated when task i of m_receivedTaskId is handed in; entries may be unset.
    std::vector<engine::Ref<engine::GameObject>> m_influenceObj;
    bool isrepeat = false;                     // not read
    int32_t m_uuid = -1;                       // identity in the map
    std::vector<TaskTriggerData> m_taskDatas;  // tasks handed out here, in order
    int32_t m_curTriggerIdx = 0;               // not read

    TaskTrigger();
    void awake() override;
    void start() override;
    void onDestroy() override;
    void OnAtived() override;
    void OnDisActive() override;

    // "PlayerDataChanged": re-fires a far giver when the first active task it receives became deliverable.
    void BroadcaseListener(const std::string& name, kro::DataBundle* bundle);
    void reflushDistance();

private:
    void tell(bool active);
};
