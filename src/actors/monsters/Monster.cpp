#include "actors/monsters/Monster.h"

#include "world/MapScript.h"

void Monster::start() {
    if (auto* map = dynamic_cast<MapScript*>(m_mapLogic.get())) map->OnMonsterStart(*this);
}

void Monster::showIn() {}

void Monster::showOut() { gameObject().setActive(false); }
