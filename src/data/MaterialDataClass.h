// Which record class a definition has, decided in one place: the group of the materials file that makes
// each class, the record a class is made as, the class of a made record, and the class an owned item of a
// definition takes (the item stores and the save readers use that one).
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "data/MaterialData.h"

namespace kro::Common {

class MaterialDataArena;

enum class MaterialDataClass { plain, weapon, equip, food, herb, ammo, draw };

struct MaterialDataGroup {
    std::string_view element;  // the group element under "Materials"
    MaterialDataClass recordClass;
};

// The eight groups of the materials file in reading order.
inline constexpr std::array<MaterialDataGroup, 8> materialDataGroups{{
    {"BaseMaterias", MaterialDataClass::plain},
    {"Weapons", MaterialDataClass::weapon},
    {"Equips", MaterialDataClass::equip},
    {"Foods", MaterialDataClass::food},
    {"Herbs", MaterialDataClass::herb},
    {"Ammos", MaterialDataClass::ammo},
    {"Draws", MaterialDataClass::draw},
    {"Specials", MaterialDataClass::plain},
}};

// A new, empty record of the class, placed in the arena.
std::shared_ptr<MaterialData> newMaterialData(MaterialDataClass recordClass,
                                              const std::shared_ptr<MaterialDataArena>& arena);

// The class the record was made as.
MaterialDataClass materialDataClassOf(const MaterialData& data);

// The class of an owned item of this definition: a definition of kind base (0) always makes a plain item,
// whatever its record; every other definition makes the item of its record's class.
MaterialDataClass itemClassOf(const MaterialData& data);

}  // namespace kro::Common
