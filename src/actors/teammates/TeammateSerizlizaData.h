// The saved state of one teammate: current HP and power, the weapon it holds and what it wears, and the
// day of its last talk reward. A plain record held by the teammate's TeammateData for the teammate
// object's life and written to the teammate's own file.
#pragma once

#include <array>
#include <cstdint>

class TeammateSerizlizaData {
public:
    int32_t m_curHp = 0;
    int32_t m_curPower = 0;
    int32_t m_curUsedWeaponIdx = -1;                            // instance index in the store; -1 none
    std::array<int32_t, 5> m_curUsedEquip{-1, -1, -1, -1, -1};  // by equipment kind - 1; -1 empty
    int32_t m_lastRewardDay = 0;                                // survived day of the last talk reward
};
