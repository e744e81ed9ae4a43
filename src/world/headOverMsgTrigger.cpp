/*
 * Announces a message when the player comes near and again when the player leaves, and retires
 * one-shot messages for good. The start removes a trigger that the map state already counts as
 * spent; OnAtived spends it by striking its m_uuid from the map and destroying its object.
 * Repeating triggers skip that step and stay.
 */
#include "world/headOverMsgTrigger.h"

#include "data/GameData.h"
#include "engine/scene/Engine.h"
#include "framework/LayerTypes.h"
#include "world/MapScript.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<headOverMsgTrigger>(reg, "headOverMsgTrigger")
        .field("m_isRepeat", &headOverMsgTrigger::m_isRepeat)
        .field("m_uuid", &headOverMsgTrigger::m_uuid)
        .field("m_msg", &headOverMsgTrigger::m_msg)
        .field("m_parent", &headOverMsgTrigger::m_parent);
});

void headOverMsgTrigger::awake() {
    RoleDiatnceEvent::awake();
    m_msg = kro::Common::GameData::getMsgBykeyStr(m_msg);
    m_trigger = GameEvent_Trigger_overHeadMsg;
}

void headOverMsgTrigger::start() {
    RoleDiatnceEvent::start();
    if (MapScript* map = mapRoot(); map && !map->cheackOverHeadTriggerEnable(m_uuid)) engine().destroy(&gameObject());
}

void headOverMsgTrigger::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    // Sent before the removal below, because the event carries a pointer to this component.
    tell(true);
    if (m_isRepeat) return;
    if (MapScript* map = mapRoot()) map->removeOverHeadTextTrigger(m_uuid);
    engine().destroy(&gameObject());
}

void headOverMsgTrigger::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    tell(false);
}

void headOverMsgTrigger::tell(bool active) {
    DistanceTriggerEvent e = event(active);
    e.trigger = this;
    e.send();
}
