/*
 * Applies wear or repair to a piece and clamps the result: 5 left minus 8 gives 0.
 */
#include "state/Equip.h"

#include <algorithm>

#include "data/EquipData.h"

float Equip::useEquip(int32_t num) {
    m_curAttr.m_curDurability -= num;
    // Without a definition only the lower bound applies.
    if (const auto* data = getMaterialData<kro::Common::EquipData>())
        m_curAttr.m_curDurability = std::min(m_curAttr.m_curDurability, data->Durability());
    m_curAttr.m_curDurability = std::max(m_curAttr.m_curDurability, 0);
    return 0;
}
