// A monster's current attack mode: an ordinary strike or a rush. It never enters the damage formula
// (the kind of a hit is kro::attack_type, on the attack record).
#pragma once

#include <cstdint>

enum attack_type : int32_t {
    attack_type_none = -1,
    attack_type_normal = 0,
    attack_type_rush = 1,
    attack_type_max = 2,
};
