// The kinds of timed ailments: fire, poison, electric, stun and bleeding.
#pragma once

#include <cstdint>

namespace kro {

enum class Debuff_type : int32_t {
    Debuff_type_none = -1,
    Debuff_type_huo = 0,      // fire
    Debuff_type_du = 1,       // poison
    Debuff_type_dian = 2,     // electric
    Debuff_type_xuanyun = 3,  // stun
    Debuff_type_liuxue = 4,   // bleeding
    Debuff_type_max = 5,
};

}  // namespace kro
