// The game's dice: one generator for the process, seeded from the system at start; tests seed it to
// replay a fight. Draws follow the usual game conventions: integers from lo up to but not including hi,
// floats with both ends included.
#pragma once

#include <cstdint>
#include <random>

namespace kro {

class Random {
public:
    // An integer in [lo, hi); lo when hi <= lo.
    static int32_t Range(int32_t lo, int32_t hi);
    // A float in [lo, hi]; lo when hi <= lo.
    static float Range(float lo, float hi);
    static void seed(uint32_t value);
    // The generator itself, for the standard distributions; every draw of the game goes through it so that
    // a seeded run replays.
    static std::mt19937& generator();
};

}  // namespace kro
