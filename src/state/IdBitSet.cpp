/*
 * Keeps ids in an ordered set and converts those below 32 to and from a bit mask.
 */
#include "state/IdBitSet.h"

void IdBitSet::set(int32_t id) {
    if (id >= 0) m_ids.insert(id);
}

int32_t IdBitSet::lowBits() const {
    // Unsigned, so that id 31 can set the top bit without a signed shift.
    uint32_t bits = 0;
    for (int32_t id : m_ids)
        if (id < 32) bits |= 1u << id;
    return static_cast<int32_t>(bits);
}

void IdBitSet::setLowBits(int32_t bits) {
    std::erase_if(m_ids, [](int32_t id) { return id < 32; });
    for (int32_t i = 0; i < 32; ++i)
        if (static_cast<uint32_t>(bits) & (1u << i)) m_ids.insert(i);
}

std::vector<int32_t> IdBitSet::highIds() const { return {m_ids.lower_bound(32), m_ids.end()}; }
