/*
 * Puts an object's active state under the control of the distance test inherited from
 * RoleDiatnceEvent. Both hooks run the base hook first and do nothing more when m_Object resolves
 * to null.
 */
#include "world/ObjectEnableTrigger.h"

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<ObjectEnableTrigger>(reg, "ObjectEnableTrigger")
        .field("m_reStateInDisActive", &ObjectEnableTrigger::m_reStateInDisActive)
        .field("m_Object", &ObjectEnableTrigger::m_Object)
        .field("m_toEnable", &ObjectEnableTrigger::m_toEnable);
});

void ObjectEnableTrigger::awake() {
    RoleDiatnceEvent::awake();
    m_trigger = GameEvent_Trigger_enableGameObject;
}

void ObjectEnableTrigger::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    if (auto* o = m_Object.get()) o->setActive(m_toEnable);
}

void ObjectEnableTrigger::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    // The state before entering is not remembered: with m_toEnable true, leaving deactivates the
    // object even if it was active before the player came.
    if (auto* o = m_Object.get(); o && m_reStateInDisActive) o->setActive(!m_toEnable);
}
