#include "world/RoleDiatnceEvent.h"

#include "engine/scene/Engine.h"
#include "world/GameControl.h"
#include "world/MapScript.h"

void RoleDiatnceEvent::awake() { m_eventType = GameEvent_type_RoleDistance; }

MapScript* RoleDiatnceEvent::mapRoot() const { return dynamic_cast<MapScript*>(m_mapLogic.get()); }

void RoleDiatnceEvent::update() {
    auto* gc = GameControl::s_Instance();
    if (!gc || gc->gameState() != Game_State_runing) return;
    if (!mapRoot()) {
        m_mapLogic.reset(engine().findObjectOfType<MapScript>());
        return;
    }
    testDistance(m_activedDistance);
}

void RoleDiatnceEvent::testDistance(float radius) {
    MapScript* map = mapRoot();
    if (!map) return;
    const float d = map->getDistanceToRole(gameObject());
    if (m_isActive && d > radius) {
        m_isActive = false;
        OnDisActive();
    } else if (!m_isActive && d <= radius) {
        m_isActive = true;
        OnAtived();
    }
}
