/*
 * Turns the base trigger's enter and leave calls into one bus event. The wanted node state is sent
 * unchanged both times, so the listener tells leaving from entering by the active flag.
 */
#include "world/EnableUITrigger.h"

#include "engine/scene/GameObject.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<EnableUITrigger>(reg, "EnableUITrigger")
        .field("activeForVisiable", &EnableUITrigger::activeForVisiable)
        .field("m_uiNodeName", &EnableUITrigger::m_uiNodeName);
});

void EnableUITrigger::awake() {
    RoleDiatnceEvent::awake();
    m_trigger = GameEvent_Trigger_UINodeEnable;
}

void EnableUITrigger::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    tell(true);
}

void EnableUITrigger::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    tell(false);
}

void EnableUITrigger::tell(bool active) {
    // The test for children comes before front(), which is undefined on an empty list.
    if (m_uiNodeName == "btn_Sleeping" && !gameObject().children().empty())
        gameObject().children().front()->setActive(active);
    DistanceTriggerEvent e = event(active);
    e.activeEnable = activeForVisiable;
    e.name = m_uiNodeName;
    e.send();
}
