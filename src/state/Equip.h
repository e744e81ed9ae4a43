// An owned piece of equipment (cap, cloth, glove, trouser, shoes): always a single piece with its own
// wear state. Owned by the table that holds it; the equipment slots name it by instance index.
#pragma once

#include <cstdint>

#include "state/CompositeMaterial.h"
#include "state/ItemAttr.h"

class Equip : public CompositeMaterial {
public:
    ItemAttr m_curAttr;

    int32_t getDurability() const { return m_curAttr.m_curDurability; }
    // Wears the piece by num (a negative num repairs); durability stays within 0..the definition's
    // maximum. Always 0.
    float useEquip(int32_t num);
};
