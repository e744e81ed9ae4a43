/*
 * Keeps the element attack list behind index-based accessors and passes it with the damage range
 * to the description's placeholder replacement.
 */
#include "data/AmmoData.h"

#include <algorithm>

namespace kro::Common {

// Discards earlier values; a negative count gives an empty list.
void AmmoData::newkangxingAtk(int32_t count) { m_kangxingAtk.assign(static_cast<size_t>(std::max(count, 0)), 0); }

void AmmoData::setKangxingAtk(int32_t element, int32_t value) {
    setEntry(m_kangxingAtk, element, value, "m_kangxingAtk");
}

int32_t AmmoData::getKangxingAtk(int32_t element) const { return entry(m_kangxingAtk, element, "m_kangxingAtk"); }

void AmmoData::replaceAttr(std::string_view written) {
    replaceAttackPlaceholders(written, m_minAtk, m_maxAtk, m_kangxingAtk);
}

}  // namespace kro::Common
