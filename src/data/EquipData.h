// The definition of a piece of equipment (cap, cloth, glove, trouser, shoes): its defences, element
// resistances and wear. Made by the materials parser, held by the item table for the whole process.
#pragma once

#include <array>
#include <cstdint>

#include "data/MaterialData.h"

namespace kro::Common {

class EquipData : public MaterialData {
public:
    std::array<int32_t, 3> m_defense{};      // by defense_type
    std::array<int32_t, 3> m_kangxingDef{};  // by Kangxing_leixing, in hundredths
    int32_t m_DurabilityOff = 0;             // durability lost per hit taken
    int32_t m_Durability = 0;                // maximum durability
    int32_t m_costRepairMaterial = 0;
    bool isCanReset = false;  // can be repaired; otherwise destroyed at durability 0

    int32_t Durability() const { return m_Durability; }
    void Durability(int32_t value) { m_Durability = value; }
    int32_t costRepairMaterial() const { return m_costRepairMaterial; }
    void costRepairMaterial(int32_t value) { m_costRepairMaterial = value; }
    void setDefense(defense_type type, int32_t value);
    int32_t getDefense(defense_type type) const;
    // value in hundredths
    void setKangxingDef(int32_t element, int32_t value);
    // The resistance as a fraction (stored value / 100).
    float getKangxingDef(int32_t element) const;

    // "%n" maximum durability, "%h" "%i" "%j" normal, light and heavy defence, "%k" "%l" "%m" fire,
    // poison and electric resistance in hundredths.
    void replaceAttr(std::string_view written) override;
};

}  // namespace kro::Common
