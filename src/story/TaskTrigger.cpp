#include "story/TaskTrigger.h"

#include <nlohmann/json.hpp>

#include "framework/LayerTypes.h"

void readField(const nlohmann::json& v, TaskTriggerData& out, engine::FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an object with \"m_taskId\"");
    for (const auto& [key, value] : v.items()) {
        if (key == "m_taskId")
            engine::readField(value, out.m_taskId, ctx);
        else
            ctx.fail("unknown field \"" + key + "\" of a task giver's task");
    }
}

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<TaskTrigger>(reg, "TaskTrigger")
        .field("m_taskDatas", &TaskTrigger::m_taskDatas)
        .field("m_uuid", &TaskTrigger::m_uuid);
});

}  // namespace

void TaskTrigger::awake() {
    RoleDiatnceEvent::awake();
    m_trigger = GameEvent_Trigger_task;
}
