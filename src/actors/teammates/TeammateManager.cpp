#include "actors/teammates/TeammateManager.h"

#include "engine/scene/Engine.h"

void TeammateManager::InstantiateTeammate(const std::string& name) {
    if (auto* mate = engine::Engine::current().instantiate(name)) s_teammates.emplace_back(mate);
}

void TeammateManager::saveTeammate() {}

void TeammateManager::isHideTeamer(bool hide) {
    for (auto& mate : s_teammates)
        if (auto* o = mate.get()) o->setActive(!hide);
}
