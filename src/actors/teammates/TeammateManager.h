// The registry of the running game's teammate objects, keyed by the resource path of each teammate's
// template: it creates them, saves them all, hides them and places them at home. Static state for the
// process; the objects belong to the scene.
//
// So far it creates the teammates a game starts with and forgets them when that game ends; their
// behaviour and their files join it with the teammates' own code.
//
//   TeammateManager::InstantiateTeammate("Prefabs/teammate/Mia");   // a teammate of PlayerData::m_teammates
//   TeammateManager::saveTeammate();                                 // after every full player save
#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ProcessStatic.h"

class TeammateManager {
public:
    // Creates the teammate from its template and registers it; a missing template creates nothing.
    static void InstantiateTeammate(const std::string& name);
    // Writes every registered teammate's own file into the current slot folder.
    static void saveTeammate();
    // Hides every teammate (away from home) or shows them again.
    static void isHideTeamer(bool hide);
    // Forgets every teammate (their objects go with their game).
    static void clear() { s_teammates.clear(); }
    static const std::vector<engine::Ref<engine::GameObject>>& teammates() { return s_teammates; }

private:
    static inline std::vector<engine::Ref<engine::GameObject>> s_teammates;
    static inline const kro::ProcessStatic<std::vector<engine::Ref<engine::GameObject>>> s_teammatesAtStart{
        s_teammates};
};
