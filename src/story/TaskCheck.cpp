/*
 * Switches groups of scene objects by the completion of the listed tasks. Entering, leaving and a
 * matching "TaskChanged" broadcast all end in tell(), which sends the check to the controller;
 * StoryTasks then calls back apply(), which reads the progress afresh.
 */
#include "story/TaskCheck.h"

#include <algorithm>

#include "data/GameData.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "state/PlayerData.h"
#include "state/TaskChangedEvent.h"
#include "world/CheckTrigger.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<TaskCheck>(reg, "TaskCheck")
        .field("m_targetObject1", &TaskCheck::m_targetObject1)
        .field("m_targetObject2", &TaskCheck::m_targetObject2)
        .field("m_targetObject3", &TaskCheck::m_targetObject3)
        .field("m_targetObject4", &TaskCheck::m_targetObject4)
        .field("m_cmptTasks", &TaskCheck::m_cmptTasks);
});

}  // namespace

void TaskCheck::awake() {
    RoleDiatnceEvent::awake();
    m_trigger = GameEvent_Trigger_TaskCheck;
}

void TaskCheck::start() {
    RoleDiatnceEvent::start();
    m_trigger = GameEvent_Trigger_TaskCheck;
    kro::BroadcastCenter::addListener(kro::Common::GameData::BROADCAST_taskChanged, {this, &TaskCheck::TaskChanged});
}

void TaskCheck::onDestroy() {
    // Must name the same object and method as in start(), or the broadcast would still reach a
    // destroyed check.
    kro::BroadcastCenter::removeListener(kro::Common::GameData::BROADCAST_taskChanged, {this, &TaskCheck::TaskChanged});
    RoleDiatnceEvent::onDestroy();
}

void TaskCheck::TaskChanged(const std::string& /*name*/, kro::DataBundle* bundle) {
    const int32_t completed = TaskChangedEvent::read(bundle).cmptidx;
    // One listed task is enough to tell, while apply() wants them all: with {25, 30}, completing
    // 25 alone still gives groups 3 and 4.
    if (m_isActive && std::find(m_cmptTasks.begin(), m_cmptTasks.end(), completed) != m_cmptTasks.end()) tell();
}

void TaskCheck::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    tell();
}

// Leaving applies the switch as entering does.
void TaskCheck::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    tell();
}

void TaskCheck::apply() const {
    switchObjectGroups(std::all_of(m_cmptTasks.begin(), m_cmptTasks.end(), PlayerData::isTaskComplete), m_targetObject1,
                       m_targetObject2, m_targetObject3, m_targetObject4);
}

void TaskCheck::tell() {
    // Sent as active even on leaving, because taskCheckEvent ignores inactive events.
    DistanceTriggerEvent e = event(true);
    e.taskCheck = this;
    e.send();
}
