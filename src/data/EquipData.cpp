/*
 * Reads and writes a piece of equipment's defences and resistances by index and fills its values
 * into a written text. The setters and getters go through inRange, so a bad index logs an error
 * line and then changes nothing or reads as 0.
 */
#include "data/EquipData.h"

#include "engine/core/Log.h"

namespace kro::Common {

namespace {

bool inRange(int32_t index, std::string_view array, int32_t id) {
    // Both arrays have 3 entries; this bound must change with their size.
    if (index >= 0 && index < 3) return true;
    engine::log::error("item {}: {} has no entry {}", id, array, index);
    return false;
}

}  // namespace

void EquipData::setDefense(defense_type type, int32_t value) {
    auto i = static_cast<int32_t>(type);
    if (inRange(i, "m_defense", m_Id)) m_defense[static_cast<size_t>(i)] = value;
}

int32_t EquipData::getDefense(defense_type type) const {
    auto i = static_cast<int32_t>(type);
    return inRange(i, "m_defense", m_Id) ? m_defense[static_cast<size_t>(i)] : 0;
}

void EquipData::setKangxingDef(int32_t element, int32_t value) {
    if (inRange(element, "m_kangxingDef", m_Id)) m_kangxingDef[static_cast<size_t>(element)] = value;
}

// A stored 15 reads as 0.15, while setKangxingDef takes hundredths, so the two do not exchange
// values directly.
float EquipData::getKangxingDef(int32_t element) const {
    return inRange(element, "m_kangxingDef", m_Id) ? m_kangxingDef[static_cast<size_t>(element)] / 100.0f : 0.0f;
}

void EquipData::replaceAttr(std::string_view written) {
    // The stored hundredths, not the fraction times 100, which would print 15 as 15.000001.
    const Placeholder placeholders[] = {{'n', double(m_Durability)},     {'h', double(m_defense[0])},
                                        {'i', double(m_defense[1])},     {'j', double(m_defense[2])},
                                        {'k', double(m_kangxingDef[0])}, {'l', double(m_kangxingDef[1])},
                                        {'m', double(m_kangxingDef[2])}};
    replacePlaceholders(written, placeholders);
}

}  // namespace kro::Common
