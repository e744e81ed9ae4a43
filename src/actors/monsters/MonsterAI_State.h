// The states of a monster's AI (monsterAI): what the monster is doing now. Saved nowhere; scene events
// and the tutorial compare against these values.
#pragma once

#include <cstdint>

enum MonsterAI_State : int32_t {
    MonsterAI_State_none = -1,
    MonsterAI_State_standby = 0,
    MonsterAI_State_wander = 1,
    MonsterAI_State_zhiuji = 2,  // chase
    MonsterAI_State_runaway = 3,
    MonsterAI_State_back = 4,
    MonsterAI_State_attack = 5,
    MonsterAI_State_runawayForAttack = 6,
    MonsterAI_State_die = 7,
    MonsterAI_State_dizzy = 8,
    MonsterAI_State_defense = 9,
    MonsterAI_State_hurt = 10,
    MonsterAI_State_max = 11,
};

// The member name of a state ("MonsterAI_State_wander"), for log lines.
const char* monsterStateName(MonsterAI_State state);
