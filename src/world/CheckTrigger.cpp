/*
 * Runs the object switch once: start launches a named routine, which tests the trigger and hands
 * the four groups to switchObjectGroups. That function is free-standing and keeps no state, so
 * other switches can call it with a condition of their own.
 */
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

void setAll(const ObjectGroup& objects, bool active) {
    for (const auto& o : objects)
        if (auto* obj = o.get()) obj->setActive(active);
}

}  // namespace

void switchObjectGroups(bool met, const ObjectGroup& shown, const ObjectGroup& hidden,
                        const ObjectGroup& shownOtherwise, const ObjectGroup& hiddenOtherwise) {
    // Showing comes first, so an object listed in both chosen groups ends up hidden.
    setAll(met ? shown : shownOtherwise, true);
    setAll(met ? hidden : hiddenOtherwise, false);
}

CheckTrigger::CheckTrigger() {
    onRoutine("excuteCheck", [this] { return excuteCheck(); });
}

void CheckTrigger::start() { startRoutine("excuteCheck"); }

engine::Routine CheckTrigger::excuteCheck() {
    const engine::GameObject* trigger = m_trigger.get();
    switchObjectGroups(trigger && trigger->activeSelf(), m_targetObject1, m_targetObject2, m_targetObject3,
                       m_targetObject4);
    // The co_await also makes this function a coroutine; without it the body would lack a return
    // value.
    co_await engine::nextFrame();
}
