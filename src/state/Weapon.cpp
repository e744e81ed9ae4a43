/*
 * Applies wear or repair to a weapon, capping the result only when its definition is found.
 */
#include "state/Weapon.h"

#include <algorithm>

#include "data/WeaponData.h"

float Weapon::useWeapin(int32_t num) {
    m_curAttr.m_curDurability -= num;
    if (const auto* data = getMaterialData<kro::Common::WeaponData>())
        m_curAttr.m_curDurability = std::min(m_curAttr.m_curDurability, data->Durability());
    return 0;
}
