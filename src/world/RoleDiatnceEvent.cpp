/*
 * Runs the player distance test each frame of a running game and turns crossings of the radius
 * into the two hooks. The map script supplies the distance, so it is found first; a trigger left
 * outside after its test is offered to DistanceTriggerGrid to rest, and disabling it wakes it
 * again.
 */
#include "world/RoleDiatnceEvent.h"

#include "engine/scene/Engine.h"
#include "world/DistanceTriggerGrid.h"
#include "world/GameControl.h"
#include "world/MapScript.h"

void RoleDiatnceEvent::awake() { m_eventType = GameEvent_type_RoleDistance; }

// The map's script that m_mapLogic names: a look-up in the component's table of types, no dynamic_cast.
MapScript* RoleDiatnceEvent::mapRoot() const {
    engine::Component* named = m_mapLogic.get();
    return named ? named->as<MapScript>() : nullptr;
}

void RoleDiatnceEvent::update() {
    auto* gc = GameControl::s_Instance();
    if (!gc || gc->gameState() != Game_State_runing) return;
    MapScript* map = mapRoot();
    if (!map) {
        // With no map script named, one is looked up and kept; the distance is first tested on a
        // later update.
        m_mapLogic.reset(engine().findObjectOfType<MapScript>());
        return;
    }
    const float d = testDistance(m_activedDistance);
    // Only a trigger the player is outside of may rest, since one he is inside must keep testing
    // to notice him leave.
    if (!m_isActive) DistanceTriggerGrid::restIfFar(*this, *map, transform().position().xy(), d, m_activedDistance);
}

void RoleDiatnceEvent::onDisable() {
    // Taken out of its rest before the base class handles the disabling, so the grid does not keep
    // a disabled trigger as resting.
    DistanceTriggerGrid::wake(*this);
    BaseEvent::onDisable();
}

float RoleDiatnceEvent::testDistance(float radius) {
    MapScript* map = mapRoot();
    if (!map) return 0;
    const float d = map->getDistanceToRole(gameObject());
    // One radius serves both ways: with a radius of 3, a distance of 3 enters and 3.1 leaves.
    if (m_isActive && d > radius) {
        m_isActive = false;
        OnDisActive();
    } else if (!m_isActive && d <= radius) {
        m_isActive = true;
        OnAtived();
    }
    return d;
}
