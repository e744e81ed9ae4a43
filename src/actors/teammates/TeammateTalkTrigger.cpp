/*
 * Reports entering and leaving the talk range as the same event with a true or false flag, after
 * the base class has done its own handling.
 */
#include "actors/teammates/TeammateTalkTrigger.h"

#include "framework/LayerTypes.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<TeammateTalkTrigger>(reg, "TeammateTalkTrigger");
});

}  // namespace

void TeammateTalkTrigger::awake() {
    RoleDiatnceEvent::awake();
    m_trigger = GameEvent_Trigger_teammateTalk;
}

void TeammateTalkTrigger::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    tell(true);
}

void TeammateTalkTrigger::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    tell(false);
}

void TeammateTalkTrigger::tell(bool active) {
    DistanceTriggerEvent e = event(active);
    // The event carries this object so that the receiver can tell which teammate is meant.
    e.gameobject.reset(&gameObject());
    e.send();
}
