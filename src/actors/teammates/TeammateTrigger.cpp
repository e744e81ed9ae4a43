/*
 * Sends the same kind of event at start and on entering the range, each time after the base class
 * has run; leaving the range sends nothing from here.
 */
#include "actors/teammates/TeammateTrigger.h"

#include "framework/LayerTypes.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<TeammateTrigger>(reg, "TeammateTrigger")
        .field("m_cinemaIdx", &TeammateTrigger::m_cinemaIdx)
        .field("m_cmptTaskidx", &TeammateTrigger::m_cmptTaskidx)
        .field("m_teammatePrefab", &TeammateTrigger::m_teammatePrefab);
});

}  // namespace

void TeammateTrigger::awake() {
    RoleDiatnceEvent::awake();
    m_trigger = GameEvent_Trigger_teammate;
}

void TeammateTrigger::start() {
    RoleDiatnceEvent::start();
    tell("start");
}

void TeammateTrigger::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    tell("OnAtived");
}

void TeammateTrigger::tell(const char* fun) {
    DistanceTriggerEvent e{.type = m_trigger};
    // The two events differ only in this string, so the receiver needs it to tell the start from
    // an entry.
    e.fun = fun;
    e.teammateTrigger = this;
    e.send();
}
