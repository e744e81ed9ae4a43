// The definition of a weapon (melee, bow, firearm, fishing rod): damage, element attack, extra effects,
// wear, the skeleton slots that show it and the player's animations for it. Made by the materials parser,
// held by the item table for the whole process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/MaterialData.h"

namespace kro::Common {

class WeaponData : public MaterialData {
public:
    float m_atkDis = 0;          // not in the file
    double m_MaxChargeTime = 0;  // seconds of the longest charge of the charged attack
    int32_t m_minAtk = 0;
    int32_t m_maxAtk = 0;
    attack_type m_atkType = attack_type::attack_type_none;
    float m_wpHeight = 0;       // factor on the player's movement speed while attacking with it
    int32_t m_atkHeight = 0;    // not in the file
    IntList m_kangxingAtk;      // element attack by Kangxing_leixing
    IntList m_buffProbability;  // percent chance: 0 bleeding, 1 stun
    IntList m_buffType;         // above 0 switches the effect of the same entry on
    int32_t m_costRepairMaterial = 0;
    int32_t m_DurabilityOff = 0;          // durability lost per use
    int32_t m_Durability = 0;             // maximum durability
    std::vector<std::string> m_boneName;  // skeleton slots that show the weapon
    std::vector<std::string> m_boneimg;   // the image of each of those slots, by index
    std::string m_spineAnima;             // prefix of the player's animation names for this weapon
    bool isCanReset = false;              // can be repaired; otherwise destroyed at durability 0
    int32_t angleMin = 0;                 // aiming cone of bows and firearms, degrees
    int32_t angleMax = 0;
    int32_t bulletNum = 1;  // projectiles per shot

    int32_t Durability() const { return m_Durability; }
    void Durability(int32_t value) { m_Durability = value; }
    int32_t costRepairMaterial() const { return m_costRepairMaterial; }
    void costRepairMaterial(int32_t value) { m_costRepairMaterial = value; }
    void newkangxingAtk(int32_t count);
    void setKangxingAtk(int32_t element, int32_t value);
    // 0 (with an error line) for an element the array does not have.
    int32_t getKangxingAtk(int32_t element) const;

    // "%c" min, "%d" max, "%e" "%f" "%g" fire, poison and electric attack, "%n" maximum durability.
    void replaceAttr(std::string_view written) override;
};

}  // namespace kro::Common
