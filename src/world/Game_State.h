// The state of a game in the game controller. Only none (before the first start), init (while the
// start-up chain runs) and runing (from its end on) are ever entered.
#pragma once

#include <cstdint>

enum Game_State : int32_t {
    Game_State_none = -1,
    Game_State_init = 0,
    Game_State_pause = 1,
    Game_State_runing = 2,
    Game_State_exit = 3,
    Game_State_max = 4,
};
