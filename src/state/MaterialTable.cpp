/*
 * Looks up, adds and removes shared item instances by linear search through a vector. The searches
 * dereference entries unchecked, which relies on add refusing null. It also refuses a taken index,
 * so indexes stay unique as long as nobody changes m_idx of a held instance.
 */
#include "state/MaterialTable.h"

#include <algorithm>

std::shared_ptr<MaterialBase> MaterialTable::find(int32_t idx) const {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& mb) { return mb->m_idx == idx; });
    return it == m_entries.end() ? nullptr : *it;
}

std::shared_ptr<MaterialBase> MaterialTable::firstOf(int32_t matIdx) const {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const auto& mb) { return mb->m_matIdx == matIdx; });
    return it == m_entries.end() ? nullptr : *it;
}

MaterialTable::Entries MaterialTable::allOf(int32_t matIdx) const {
    Entries found;
    std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(found),
                 [&](const auto& mb) { return mb->m_matIdx == matIdx; });
    return found;
}

bool MaterialTable::holds(const MaterialBase& mb) const {
    // Compares addresses, so another object with the same m_idx does not count.
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.get() == &mb; });
}

bool MaterialTable::add(std::shared_ptr<MaterialBase> mb) {
    if (!mb || find(mb->m_idx)) return false;
    m_entries.push_back(std::move(mb));
    return true;
}

bool MaterialTable::remove(int32_t idx) {
    // The remaining entries keep their order, so firstOf still picks the earliest added stack.
    return std::erase_if(m_entries, [&](const auto& mb) { return mb->m_idx == idx; }) > 0;
}
