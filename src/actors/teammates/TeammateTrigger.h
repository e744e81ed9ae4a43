// A recruiting place (distance-trigger kind 7): once every task of m_cmptTaskidx is completed, the
// player who comes near recruits the teammate of m_teammatePrefab, after its talk cinema when it has
// one. The game controller does the recruiting; a trigger whose teammate is owned removes itself at its
// first frame of a running game and is inert when entered. A component of a map object; it lives with
// its map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/RoleDiatnceEvent.h"

class TeammateTrigger : public RoleDiatnceEvent {
public:
    int32_t m_cinemaIdx = -1;            // -1: no cinema
    std::vector<int32_t> m_cmptTaskidx;  // tasks that must all be completed
    std::string m_teammatePrefab;        // the teammate's template path

    void awake() override;
    void start() override;
    void OnAtived() override;

private:
    void tell(const char* fun);
};
