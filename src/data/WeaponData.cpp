/*
 * Fills and reads a weapon's element attacks and feeds its numbers into the placeholders of a
 * text.
 */
#include "data/WeaponData.h"

#include <algorithm>

namespace kro::Common {

// A negative count gives an empty list; a repeated call replaces old values with zeros.
void WeaponData::newkangxingAtk(int32_t count) { m_kangxingAtk.assign(static_cast<size_t>(std::max(count, 0)), 0); }

void WeaponData::setKangxingAtk(int32_t element, int32_t value) {
    setEntry(m_kangxingAtk, element, value, "m_kangxingAtk");
}

int32_t WeaponData::getKangxingAtk(int32_t element) const { return entry(m_kangxingAtk, element, "m_kangxingAtk"); }

void WeaponData::replaceAttr(std::string_view written) {
    replaceAttackPlaceholders(written, m_minAtk, m_maxAtk, m_kangxingAtk, m_Durability);
}

}  // namespace kro::Common
