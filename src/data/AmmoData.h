// The definition of ammunition (arrows, cartridges, bait): its damage range, element attack and attack
// kind. Made by the materials parser, held by the item table for the whole process.
#pragma once

#include <cstdint>

#include "data/MaterialData.h"

namespace kro::Common {

class AmmoData : public MaterialData {
public:
    int32_t m_minAtk = 0;
    int32_t m_maxAtk = 0;
    IntList m_kangxingAtk;  // element attack by Kangxing_leixing; only the description shows it
    attack_type m_atkType = attack_type::attack_type_none;

    void newkangxingAtk(int32_t count);
    void setKangxingAtk(int32_t element, int32_t value);
    // 0 (with an error line) for an element the array does not have.
    int32_t getKangxingAtk(int32_t element) const;

    // "%c" min, "%d" max, "%e" "%f" "%g" fire, poison and electric attack.
    void replaceAttr(std::string_view written) override;
};

}  // namespace kro::Common
