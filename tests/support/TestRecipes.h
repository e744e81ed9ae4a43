// Item definitions made by a test in the game's item table: a recipe (or a plain good) with the fields
// the crafting rules read, as its class T (a WeaponData for a weapon, say).
//
//   testing_support::addRecipe(90, kro::material_type::material_type_shiwu, ControlBench_type_cooking, 10,
//                              {{wood, 2}, {stone, 1}}, 2);
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/GameData.h"

namespace testing_support {

struct RecipeLook {
    int32_t stars = 1;
    int32_t level = 0;  // the bench level it needs
};

template <typename T = kro::Common::MaterialData>
T& addRecipe(int32_t id, kro::material_type type, int32_t bench, int32_t makeTime,
             const std::vector<std::pair<int32_t, int32_t>>& needs, int32_t yield, RecipeLook look = {}) {
    auto d = std::make_shared<T>();
    d->m_Id = id;
    d->m_Name = "Item" + std::to_string(id);
    d->m_icon = "ui/item/stone";
    d->m_type = type;
    for (auto [need, n] : needs) {
        d->m_productMaterialId.push_back(need);
        d->m_productMaterialNum.push_back(n);
    }
    if (needs.empty()) {
        d->m_productMaterialId.push_back(-1);
        d->m_productMaterialNum.push_back(0);
    }
    d->m_WorkBenchIdx = bench;
    d->m_WorkBenchLevel = look.level;
    d->m_makeTime = makeTime;
    d->m_starNum = look.stars;
    d->m_prodectNum = yield;
    d->m_Capacity = 99;
    T& made = *d;
    kro::Common::GameData::m_materialData[id] = std::move(d);
    return made;
}

// A plain good without a recipe.
inline kro::Common::MaterialData& addGood(int32_t id) {
    return addRecipe(id, kro::material_type::material_type_base, -1, -1, {}, 1);
}

}  // namespace testing_support
