// One owned item instance: a stack of wood, a knife, a cap, a bowl of soup. It names its definition in
// GameData::m_materialData by id and says how many of it it holds; its instance index, given out once by
// playerMaterialManager, is the key under which the store or the bag keeps it and what slots refer to.
//
// Instances are shared-owned by the one table that holds them (the store, the bag's normal goods or its
// task goods) and move between those tables. Which subclass an instance has follows its definition
// (kro::Common::itemClassOf), both when the store's factory makes it and when a save record is read.
#pragma once

#include <cstdint>

#include "data/GameData.h"
#include "data/MaterialDataClass.h"

class MaterialBase {
public:
    virtual ~MaterialBase() = default;

    int32_t m_idx = 0;     // instance index, unique within a save
    int32_t m_matIdx = 0;  // definition id
    int32_t m_num = 0;     // count; weapons and equipment hold 1

    // The definition's kind; material_type_none when the id has no definition.
    kro::material_type getType() const;

    // The definition viewed as T, or null: no definition, another class, or a plain record whose kind is
    // none of base, blueprint and task goods.
    template <typename T>
    const T* getMaterialData() const {
        const kro::Common::MaterialData* data = definition();
        if (!data) return nullptr;
        using enum kro::material_type;
        if (kro::Common::materialDataClassOf(*data) == kro::Common::MaterialDataClass::plain &&
            data->m_type != material_type_base && data->m_type != material_type_tuzhi &&
            data->m_type != material_type_teshu)
            return nullptr;
        return dynamic_cast<const T*>(data);
    }

    // The definition is an EquipData.
    bool isEquip() const;
    // The definition is a FoodData or a HerbData.
    bool isConsumables() const;
    // The definition's sell price; 0 without a definition.
    int32_t getSellPrice() const;

    // Plain instances compare equal to any other (comparing with null is a usage error: logged, 0).
    // Food and Medicine put the one that restores more first. Not a strict ordering across classes:
    // sorts go through a strict key (see Food::restoredPower, Medicine::restoredHp).
    virtual int32_t CompareTo(const MaterialBase* other) const;

    // The definition record, or null when the id has none.
    const kro::Common::MaterialData* definition() const;

    // Items of the definition are single pieces with wear (weapons, equipment), never stacked.
    static bool isSinglePiece(const kro::Common::MaterialData& data);
};
