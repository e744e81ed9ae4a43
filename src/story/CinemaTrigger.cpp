/*
 * Turns the player's coming into and leaving range into distance events that carry the cinema's
 * index and this trigger. Each hook runs the base's version before adding its own part.
 */
#include "story/CinemaTrigger.h"

#include "engine/scene/Engine.h"
#include "framework/LayerTypes.h"
#include "world/MapScript.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<CinemaTrigger>(reg, "CinemaTrigger")
        .field("m_isRepeat", &CinemaTrigger::m_isRepeat)
        .field("m_cinemaIdx", &CinemaTrigger::m_cinemaIdx)
        .field("m_uuid", &CinemaTrigger::m_uuid)
        .field("m_directDisplay", &CinemaTrigger::m_directDisplay);
});

void CinemaTrigger::awake() {
    RoleDiatnceEvent::awake();
    m_trigger = GameEvent_Trigger_cinema;
}

void CinemaTrigger::start() {
    RoleDiatnceEvent::start();
    // Without a map root the trigger stays, since there is no record to ask.
    if (MapScript* map = mapRoot(); map && !map->cheackCinemaTriggerEnable(m_uuid)) engine().destroy(&gameObject());
}

void CinemaTrigger::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    tell(true);
}

void CinemaTrigger::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    tell(false);
}

void CinemaTrigger::CinemaIsTrigged() {
    if (m_isRepeat) return;
    // The map records the uuid before the object goes, so the check in start() can drop this
    // trigger on a later load.
    if (MapScript* map = mapRoot()) map->rmoveCinemaTrigger(m_uuid);
    engine().destroy(&gameObject());
}

void CinemaTrigger::tell(bool active) {
    DistanceTriggerEvent e = event(active);
    e.cinema = m_cinemaIdx;
    e.cinemaTrigger = this;
    e.send();
}
