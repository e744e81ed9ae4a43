// One teammate's definition and saved state: a component on the teammate's object, set on its template
// (the weapons it may hold, whether it can wear equipment, its base HP, power, defences and resistances)
// and carrying its saved record. It lives with the teammate's object.
//
// So far it holds what the storehouse and bag dialogs read and change of the teammate they serve: its
// vitals, the weapon it holds and what it wears, with the attack, defences and resistances those give.
// Its likability and its file join it with the teammates' own code.
//
//   mate->setCurUsedEquipIdx(0, cap->m_idx);   // ignored when it cannot wear equipment
//   const std::array<float, 3> def = mate->getCurrDef();
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "actors/teammates/TeammateSerizlizaData.h"
#include "framework/BaseScript.h"

class TeammateData : public kro::BaseScript {
public:
    std::vector<int32_t> m_weaponIdxs;  // weapon definition ids it may hold
    bool m_canUseEquip = true;
    int32_t m_baseHp = 100;  // the maxima
    int32_t m_basePower = 100;
    std::array<float, 3> m_baseDefences{};    // normal, light, heavy; not read from the template yet
    std::array<float, 3> m_baseEleDefence{};  // resistances (fractions), by element; the same
    TeammateSerizlizaData m_serializData;

    int32_t getCurHp() const { return m_serializData.m_curHp; }
    int32_t getMaxHp() const { return m_baseHp; }
    int32_t getCurPower() const { return m_serializData.m_curPower; }
    int32_t getMaxPower() const { return m_basePower; }
    // Add to HP or power within 0..the maximum; nothing is broadcast.
    void addCurHp(int32_t num);
    void addCurPower(int32_t num);

    // True when the weapon definition id is one it may hold.
    bool canUseWeapon(int32_t id) const;
    // The instance index of the weapon it holds; -1 for none.
    int32_t getCurUsedWeaponIdx() const { return m_serializData.m_curUsedWeaponIdx; }
    void setCurUsedWeaon(int32_t idx) { m_serializData.m_curUsedWeaponIdx = idx; }
    // The instance index worn at an equipment place (kind - 1, 0..4); -1 for none or another place.
    int32_t getCurUsedEquipIdx(int32_t place) const;
    // Wears the instance at the place; ignored when it cannot wear equipment or for another place.
    void setCurUsedEquipIdx(int32_t place, int32_t idx);

    // The maximum attack of the weapon it holds; 0 without one.
    int32_t getCurrAtk() const;
    // Normal, light and heavy defence: the positive defences of what it wears, then its base.
    std::array<float, 3> getCurrDef() const;
    // The resistances (fractions) of what it wears, positive ones only and a fifth more while the player
    // is healthy, then its base.
    std::array<float, 3> getCurEleDef() const;
};
