/*
 * Finds the wear state inside an item by testing its dynamic class, weapon first, then equipment.
 */
#include "state/ItemAttr.h"

#include "state/Equip.h"
#include "state/Weapon.h"

ItemAttr* ItemAttr::of(MaterialBase& mb) {
    if (auto* w = dynamic_cast<Weapon*>(&mb)) return &w->m_curAttr;
    if (auto* e = dynamic_cast<Equip*>(&mb)) return &e->m_curAttr;
    return nullptr;
}

// The other overload only takes an address and writes nothing, so the cast changes no item.
const ItemAttr* ItemAttr::of(const MaterialBase& mb) { return of(const_cast<MaterialBase&>(mb)); }
