#include "world/CheckTrigger.h"

#include "framework/LayerTypes.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<CheckTrigger>("CheckTrigger")
        .field("m_trigger", &CheckTrigger::m_trigger)
        .field("m_targetObject1", &CheckTrigger::m_targetObject1)
        .field("m_targetObject2", &CheckTrigger::m_targetObject2)
        .field("m_targetObject3", &CheckTrigger::m_targetObject3)
        .field("m_targetObject4", &CheckTrigger::m_targetObject4);
});

void setAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (auto* obj = o.get()) obj->setActive(active);
}

}  // namespace

CheckTrigger::CheckTrigger() {
    onRoutine("excuteCheck", [this] { return excuteCheck(); });
}

void CheckTrigger::start() { startRoutine("excuteCheck"); }

engine::Routine CheckTrigger::excuteCheck() {
    const engine::GameObject* trigger = m_trigger.get();
    if (!trigger || !trigger->activeSelf()) {
        setAll(m_targetObject3, true);
        setAll(m_targetObject4, false);
    } else {
        setAll(m_targetObject1, true);
        setAll(m_targetObject2, false);
    }
    co_await engine::nextFrame();
}
