// The saved state of one gathering spot or spot group of a map: whether it is collected and since when,
// how long it has stood, and a group's counts. A plain record held by the map state; a spot works on the
// record of its identity. Lives as long as the map state holds it.
#pragma once

#include <cstdint>

class CollectData {
public:
    double m_lastCollectedTime = 0;  // UTC seconds since 1970-01-01
    float m_existTime = 1000000000;
    float m_existTimeCount = 0;  // seconds it has stood uncollected since it last appeared
    bool m_isCollected = false;
    int32_t m_maxNum = -1;  // spot group: spots shown per refresh
    int32_t m_curNum = -1;  // spot group: shown spots not yet collected
    int32_t m_uuid = -1;    // identity within the map; -1: unset, never saved

    // Collected now (UTC).
    void Collected();
    // Stands anew: not collected, no time stood.
    void reset();
    // A frame of dt seconds: the time stood grows while not collected.
    void update(float dt);

    template <class Archive>
    void serialize(Archive& ar) {
        ar(m_lastCollectedTime, m_existTime, m_existTimeCount, m_isCollected, m_maxNum, m_curNum, m_uuid);
    }
};
