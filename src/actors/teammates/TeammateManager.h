// The registry of the running game's teammate objects, keyed by the resource path of each teammate's
// template (TeammateLogic::m_prefabName) and kept in registration order: it creates them, saves them
// all, hides them away from home and places them at their home positions. Static state for the
// process, cleared with the game it belongs to; the objects are scene roots that outlive map switches.
//
// One teammate is in use: the first registered, until a successful carry check picks another. It alone
// goes along into the field, and only while it is fit to be carried (TeammateData::isFitToCarry); it
// follows the player (every teammate's followed object).
//
//   TeammateManager::InstantiateTeammate("Prefabs/teammate/Mia");   // a teammate of PlayerData::m_teammates
//   TeammateManager::saveTeammate();                                 // after every full player save
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "framework/ProcessStatic.h"

class TeammateLogic;

class TeammateManager {
public:
    using Entry = std::pair<std::string, engine::Ref<TeammateLogic>>;

    // Creates the teammate from its template, marks it active and registers it; null (with a log line)
    // when the template is missing or carries no TeammateLogic. A teammate already registered is not
    // made again: the registered one is returned.
    static TeammateLogic* InstantiateTeammate(const std::string& path);
    // Links the teammate to the current map, gives it the player to follow and registers it under its
    // template path; false (nothing registered) when the path is registered already.
    static bool AddTeammateLogic(TeammateLogic& tl);
    // Writes every registered teammate's own file into the current slot folder.
    static void saveTeammate();
    // Hides every teammate but the one in use, and that one too when it is not fit to be carried.
    static void isHideTeamer(bool isHide);
    // Shows every teammate and puts the i-th registered one at pos[i] (keeping its z), its home position.
    static void resetHomeTeammatePos(const std::vector<engine::Vec2>& pos);
    // A teammate at 0 HP leaves: its object is hidden until it is placed at home again.
    static void teammateLeave(TeammateLogic* tl);

    static TeammateLogic* curUsedTeammate();
    static void setCurUsedTeammate(TeammateLogic* tl);
    // Destroys every teammate object and forgets them (the end of a game).
    static void clear();
    static const std::vector<Entry>& teammates() { return s_tls; }

private:
    static inline std::vector<Entry> s_tls;
    static inline const kro::ProcessStatic<std::vector<Entry>> s_tlsAtStart{s_tls};
    static inline engine::Ref<TeammateLogic> s_curUsedTeammate;
    static inline const kro::ProcessStatic<engine::Ref<TeammateLogic>> s_curUsedAtStart{s_curUsedTeammate};
};
