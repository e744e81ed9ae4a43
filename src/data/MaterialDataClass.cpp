#include "data/MaterialDataClass.h"

#include "data/AmmoData.h"
#include "data/DrawData.h"
#include "data/EquipData.h"
#include "data/FoodData.h"
#include "data/HerbData.h"
#include "data/WeaponData.h"

namespace kro::Common {

std::shared_ptr<MaterialData> newMaterialData(MaterialDataClass recordClass) {
    switch (recordClass) {
        case MaterialDataClass::weapon: return std::make_shared<WeaponData>();
        case MaterialDataClass::equip: return std::make_shared<EquipData>();
        case MaterialDataClass::food: return std::make_shared<FoodData>();
        case MaterialDataClass::herb: return std::make_shared<HerbData>();
        case MaterialDataClass::ammo: return std::make_shared<AmmoData>();
        case MaterialDataClass::draw: return std::make_shared<DrawData>();
        case MaterialDataClass::plain: break;
    }
    return std::make_shared<MaterialData>();
}

MaterialDataClass materialDataClassOf(const MaterialData& data) {
    if (dynamic_cast<const WeaponData*>(&data)) return MaterialDataClass::weapon;
    if (dynamic_cast<const EquipData*>(&data)) return MaterialDataClass::equip;
    if (dynamic_cast<const FoodData*>(&data)) return MaterialDataClass::food;
    if (dynamic_cast<const HerbData*>(&data)) return MaterialDataClass::herb;
    if (dynamic_cast<const AmmoData*>(&data)) return MaterialDataClass::ammo;
    if (dynamic_cast<const DrawData*>(&data)) return MaterialDataClass::draw;
    return MaterialDataClass::plain;
}

MaterialDataClass itemClassOf(const MaterialData& data) {
    if (data.m_type == material_type::material_type_base) return MaterialDataClass::plain;
    return materialDataClassOf(data);
}

}  // namespace kro::Common
