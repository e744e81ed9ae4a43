// How the game runs: Release is what ships; Debug adds the on-screen log; Edit starts straight into
// slot "0/" with development items.
#pragma once

#include <cstdint>

namespace kro {

enum Game_RuningMode : int32_t {
    Game_RuningMode_none = -1,
    Game_RuningMode_Edit = 0,
    Game_RuningMode_Debug = 1,
    Game_RuningMode_Release = 2,
    Game_RuningMode_max = 3,
};

}  // namespace kro
