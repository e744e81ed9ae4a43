// What a player left at a gathering spot in the pick-up dialog: the goods (definition ids and counts, in
// the dialog's order) that the spot offers instead of its full yield until it is collected. A plain
// record of the map state, found by the spot's identity; it goes when the spot is collected.
#pragma once

#include <cstdint>
#include <vector>

class CollectLeftover {
public:
    int32_t m_uuid = -1;  // the spot's identity
    std::vector<int32_t> m_materialIdx;
    std::vector<int32_t> m_materialNum;

    template <class Archive>
    void serialize(Archive& ar) {
        ar(m_uuid, m_materialIdx, m_materialNum);
    }
};
