#include "framework/Random.h"

namespace kro {

std::mt19937& Random::generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}

int32_t Random::Range(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int32_t>(lo, hi - 1)(generator());
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    // uniform_real_distribution leaves out hi; the step after it puts it back in.
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1))(generator());
}

void Random::seed(uint32_t value) { generator().seed(value); }

}  // namespace kro
