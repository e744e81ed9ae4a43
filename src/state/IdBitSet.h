// A set of small ids kept as flags: the one-time shop packs already bought and the tutorial lessons
// done. Any id of 0 or more has its own flag, so ids of 32 and more never stand for another id.
//
// The save keeps ids 0 to 31 as one int32 with bit i for id i (lowBits / setLowBits); the ids of 32 and
// more are listed apart (highIds).
//
//   PlayerData::ShopIndex.set(35);
//   if (PlayerData::ShopIndex.has(35)) ...
//   writer.writeInt32(PlayerData::ShopIndex.lowBits());
#pragma once

#include <cstdint>
#include <set>
#include <vector>

class IdBitSet {
public:
    bool has(int32_t id) const { return m_ids.contains(id); }
    // A negative id is ignored.
    void set(int32_t id);
    void reset(int32_t id) { m_ids.erase(id); }
    void clear() { m_ids.clear(); }

    // Bit i set for each id i below 32.
    int32_t lowBits() const;
    // Replaces the ids below 32 by the set bits; ids of 32 and more stay.
    void setLowBits(int32_t bits);
    // The ids of 32 and more, ascending.
    std::vector<int32_t> highIds() const;

    bool operator==(const IdBitSet&) const = default;

private:
    std::set<int32_t> m_ids;
};
