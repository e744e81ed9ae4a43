/*
 * Sends a light event when the player comes into reach and another on leaving, each after the base
 * class has done its own handling.
 */
#include "world/LightPoint2D.h"

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<LightPoint2D>(reg, "LightPoint2D").field("m_lightRange", &LightPoint2D::m_lightRange);
});

void LightPoint2D::awake() {
    RoleDiatnceEvent::awake();
    m_trigger = GameEvent_Trigger_lihgt;
}

void LightPoint2D::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    tell(true);
}

void LightPoint2D::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    tell(false);
}

void LightPoint2D::tell(bool active) {
    DistanceTriggerEvent e = event(active);
    // Lets the receiver read m_lightRange and find the light's object.
    e.lightPoint = this;
    e.send();
}
