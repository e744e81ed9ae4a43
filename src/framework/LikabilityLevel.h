// The likability levels of a teammate. A level's value is both the likability at which it starts and the
// floor below which likability no longer falls; handing in a teammate's likability task raises it one
// step.
#pragma once

#include <cstdint>

namespace kro {

enum LikabilityLevel : int32_t {
    LikabilityLevel_1 = 0,
    LikabilityLevel_2 = 50,
    LikabilityLevel_3 = 100,
    LikabilityLevel_4 = 200,
};

constexpr bool isLikabilityLevel(int32_t v) {
    return v == LikabilityLevel_1 || v == LikabilityLevel_2 || v == LikabilityLevel_3 || v == LikabilityLevel_4;
}

}  // namespace kro
