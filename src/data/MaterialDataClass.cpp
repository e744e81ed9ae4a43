/*
 * Maps a record class to the C++ type it is made as, and a made record back to its class by its
 * dynamic type. newMaterialData and materialDataClassOf have to keep the same pairs, or a record
 * would report another class than it was made with. itemClassOf lets the record's m_type override
 * that answer.
 */
#include "data/MaterialDataClass.h"

#include <type_traits>

#include "data/AmmoData.h"
#include "data/DrawData.h"
#include "data/EquipData.h"
#include "data/FoodData.h"
#include "data/HerbData.h"
#include "data/MaterialDataArena.h"
#include "data/WeaponData.h"

namespace kro::Common {

std::shared_ptr<MaterialData> newMaterialData(MaterialDataClass recordClass,
                                              const std::shared_ptr<MaterialDataArena>& arena) {
    // The argument only carries the type T. allocate_shared places the record and its reference
    // counts together in the arena.
    auto make = [&]<typename T>(std::type_identity<T>) -> std::shared_ptr<MaterialData> {
        return std::allocate_shared<T>(MaterialDataArena::Allocator<T>(arena));
    };
    switch (recordClass) {
        case MaterialDataClass::weapon:
            return make(std::type_identity<WeaponData>());
        case MaterialDataClass::equip:
            return make(std::type_identity<EquipData>());
        case MaterialDataClass::food:
            return make(std::type_identity<FoodData>());
        case MaterialDataClass::herb:
            return make(std::type_identity<HerbData>());
        case MaterialDataClass::ammo:
            return make(std::type_identity<AmmoData>());
        case MaterialDataClass::draw:
            return make(std::type_identity<DrawData>());
        case MaterialDataClass::plain:
            break;
    }
    return make(std::type_identity<MaterialData>());
}

MaterialDataClass materialDataClassOf(const MaterialData& data) {
    // dynamic_cast also accepts derived types, so a class derived from another one in this chain
    // has to be tested before it.
    if (dynamic_cast<const WeaponData*>(&data)) return MaterialDataClass::weapon;
    if (dynamic_cast<const EquipData*>(&data)) return MaterialDataClass::equip;
    if (dynamic_cast<const FoodData*>(&data)) return MaterialDataClass::food;
    if (dynamic_cast<const HerbData*>(&data)) return MaterialDataClass::herb;
    if (dynamic_cast<const AmmoData*>(&data)) return MaterialDataClass::ammo;
    if (dynamic_cast<const DrawData*>(&data)) return MaterialDataClass::draw;
    return MaterialDataClass::plain;
}

MaterialDataClass itemClassOf(const MaterialData& data) {
    // A WeaponData record with m_type 0 gives plain here, while materialDataClassOf gives weapon.
    if (data.m_type == material_type::material_type_base) return MaterialDataClass::plain;
    return materialDataClassOf(data);
}

}  // namespace kro::Common
