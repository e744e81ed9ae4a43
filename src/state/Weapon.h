// An owned weapon (melee, bow, firearm, rod): always a single piece with its own wear state. Owned by the
// table that holds it; the weapon slots of the player and of teammates name it by instance index.
#pragma once

#include <cstdint>

#include "state/CompositeMaterial.h"
#include "state/ItemAttr.h"

class Weapon : public CompositeMaterial {
public:
    ItemAttr m_curAttr;

    int32_t getDurability() const { return m_curAttr.m_curDurability; }
    // Wears the weapon by num (a negative num repairs), never above the definition's maximum. There is
    // no lower bound: whoever wears the armed weapon treats 0 and below as broken. Always 0.
    float useWeapin(int32_t num);
};
