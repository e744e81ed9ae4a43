// The enumerations of the item definitions: the item kind, the element index of the element arrays, the
// defence kinds and the attack kinds of weapons and ammunition (also the kind of every attack record).
// All have a fixed 32-bit underlying type, so any stored value is a valid value of the type.
#pragma once

#include <cstdint>

namespace kro {

enum class material_type : int32_t {
    material_type_none = -1,
    material_type_base = 0,  // material
    material_type_equip_cap = 1,
    material_type_equip_cloth = 2,
    material_type_equip_glove = 3,
    material_type_equip_trouser = 4,
    material_type_equip_shoes = 5,
    material_type_wuqi = 6,     // weapon
    material_type_yaoji = 7,    // medicine
    material_type_shiwu = 8,    // food
    material_type_danyao = 9,   // ammunition
    material_type_tuzhi = 10,   // blueprint
    material_type_teshu = 11,   // task goods
    material_type_max = 12,
};

// Index of the element arrays (attack and resistance by element).
enum class Kangxing_leixing : int32_t {
    Kangxing_leixing_none = -1,
    Kangxing_leixing_huo = 0,   // fire
    Kangxing_leixing_du = 1,    // poison
    Kangxing_leixing_dian = 2,  // electric
    Kangxing_leixing_max = 3,
};

enum class defense_type : int32_t {
    defense_type_none = -1,
    defense_type_normal = 0,
    defense_type_light = 1,
    defense_type_heavy = 2,
    defense_type_max = 3,
};

enum class attack_type : int32_t {
    attack_type_none = -1,
    attack_typ_normal = 0,
    attack_typ_cuting = 1,
    attack_typ_hit = 2,
    attack_typ_arrow = 3,
    attack_typ_bullet = 4,
    attack_typ_fish = 5,
    attack_type_max = 6,
};

}  // namespace kro
