/*
 * Answers questions about an item by looking its definition up by id in the shared material table
 * on each call. Nothing is cached, so a changed m_matIdx takes effect at once, and an id without a
 * definition gets a neutral answer such as price 0.
 */
#include "state/MaterialBase.h"

#include "data/EquipData.h"
#include "data/FoodData.h"
#include "data/HerbData.h"
#include "engine/core/Log.h"

using kro::Common::GameData;

const kro::Common::MaterialData* MaterialBase::definition() const {
    auto it = GameData::m_materialData.find(m_matIdx);
    return it == GameData::m_materialData.end() ? nullptr : it->second.get();
}

kro::material_type MaterialBase::getType() const {
    const auto* data = definition();
    return data ? data->m_type : kro::material_type::material_type_none;
}

bool MaterialBase::isEquip() const {
    return dynamic_cast<const kro::Common::EquipData*>(definition()) != nullptr;
}

bool MaterialBase::isConsumables() const {
    const auto* data = definition();
    // Both casts give null for a null definition, so an unknown id is no consumable.
    return dynamic_cast<const kro::Common::FoodData*>(data) ||
           dynamic_cast<const kro::Common::HerbData*>(data);
}

int32_t MaterialBase::getSellPrice() const {
    const auto* data = definition();
    return data ? data->SellPrice() : 0;
}

int32_t MaterialBase::CompareTo(const MaterialBase* other) const {
    if (!other) engine::log::error("MaterialBase::CompareTo with no item");
    return 0;
}

bool MaterialBase::isSinglePiece(const kro::Common::MaterialData& data) {
    // Decided from the definition alone, so it can be asked before an instance exists.
    const auto cls = kro::Common::itemClassOf(data);
    return cls == kro::Common::MaterialDataClass::weapon || cls == kro::Common::MaterialDataClass::equip;
}
