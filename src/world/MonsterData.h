// The saved life of one monster in its map: its identity, how long it stays dead and whether and when it
// died. A plain record; the monster (its own `m_md`) and the map state share one object, so a death is in
// the state at once. Lives as long as either holds it.
#pragma once

#include <cstdint>

class MonsterData {
public:
    int32_t m_uuid = -1;     // identity within the map; -1: unset, never saved
    float m_flushDelta = 0;  // seconds of wall-clock time until it comes back; 0 or less: never
    bool m_isDie = false;
    double m_dieTime = 0;  // UTC seconds since 1970-01-01

    template <class Archive>
    void serialize(Archive& ar) {
        ar(m_uuid, m_flushDelta, m_isDie, m_dieTime);
    }
};
