// One teammate's definition and saved state: a component on the teammate's object, set on its template
// (the weapons it may hold, whether it can wear equipment) and carrying its saved record. It lives with
// the teammate's object.
//
// So far it holds what the storehouse dialog reads of the teammate it serves: which weapons it may take
// and which weapon it holds. Its vitals, gear rules, likability and file join it with the teammates'
// own code.
#pragma once

#include <cstdint>
#include <vector>

#include "actors/teammates/TeammateSerizlizaData.h"
#include "framework/BaseScript.h"

class TeammateData : public kro::BaseScript {
public:
    std::vector<int32_t> m_weaponIdxs;  // weapon definition ids it may hold
    bool m_canUseEquip = true;
    TeammateSerizlizaData m_serializData;

    // True when the weapon definition id is one it may hold.
    bool canUseWeapon(int32_t id) const;
    // The instance index of the weapon it holds; -1 for none.
    int32_t getCurUsedWeaponIdx() const { return m_serializData.m_curUsedWeaponIdx; }
};
