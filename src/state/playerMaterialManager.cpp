/*
 * Keeps the player's items in one table, where stackable goods share a count and single pieces
 * have their own entry, index and wear. Crafting passes through three stages: a check of bench
 * level and free ingredients, the removal of the costs, and, if asked, the adding of the product.
 * Pieces in use do not count as costs, and blueprints must be present but are not used up. Indexes
 * come from a counter that must stay above every stored index, which adding and loading both take
 * care of. Changes to the goods are announced on the bus so that tasks can check their progress.
 */
#include "state/playerMaterialManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "data/AmmoData.h"
#include "data/EquipData.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "state/Danyao.h"
#include "state/Draw.h"
#include "state/Equip.h"
#include "state/Food.h"
#include "state/Medicine.h"
#include "state/PlayerData.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/TaskChangedEvent.h"
#include "state/Weapon.h"

using kro::Common::GameData;
using kro::Common::MaterialData;
using kro::Common::MaterialDataClass;

namespace {

const MaterialData* definitionOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? nullptr : it->second.get();
}

// The one mapping from an item class to its instance type: calls make.template operator()<T>().
template <typename Make>
std::shared_ptr<MaterialBase> withItemType(MaterialDataClass cls, Make&& make) {
    switch (cls) {
        case MaterialDataClass::weapon:
            return make.template operator()<Weapon>();
        case MaterialDataClass::equip:
            return make.template operator()<Equip>();
        case MaterialDataClass::food:
            return make.template operator()<Food>();
        case MaterialDataClass::herb:
            return make.template operator()<Medicine>();
        case MaterialDataClass::ammo:
            return make.template operator()<Danyao>();
        case MaterialDataClass::draw:
            return make.template operator()<Draw>();
        case MaterialDataClass::plain:
            break;
    }
    // The plain class, and a value not listed above, ends here as a bare MaterialBase.
    return make.template operator()<MaterialBase>();
}

int32_t maxDurability(const MaterialData& data) {
    if (auto* w = dynamic_cast<const kro::Common::WeaponData*>(&data)) return w->Durability();
    if (auto* e = dynamic_cast<const kro::Common::EquipData*>(&data)) return e->Durability();
    return 0;
}

}  // namespace

playerMaterialManager& playerMaterialManager::Intance() {
    static playerMaterialManager s_Instance;
    return s_Instance;
}

void playerMaterialManager::reset() {
    // The counter may restart at 0 only because the table is emptied with it; otherwise stored
    // indexes would be given out again.
    m_allMaterials.clear();
    m_maxIdx = 0;
}

int32_t playerMaterialManager::getMaterialByMatrId(int32_t dataidx) const {
    // Looks at the first entry only and gives -1 when there is none, unlike
    // getMaterialNumByMaterialDataIdx, which sums all entries and gives 0.
    auto mb = m_allMaterials.firstOf(dataidx);
    return mb ? mb->m_num : -1;
}

int32_t playerMaterialManager::getMaterialNumByMaterialDataIdx(int32_t materialDatIdx) const {
    if (!definitionOf(materialDatIdx)) return 0;
    int32_t sum = 0;
    for (const auto& mb : m_allMaterials.allOf(materialDatIdx)) sum += mb->m_num;
    return sum;
}

std::vector<std::shared_ptr<MaterialBase>> playerMaterialManager::getAllBullets(kro::attack_type at) const {
    std::vector<std::shared_ptr<MaterialBase>> bullets;
    for (const auto& mb : m_allMaterials) {
        if (!dynamic_cast<const Danyao*>(mb.get())) continue;
        // Being a Danyao is not enough: the attack type sits in the definition, so an item whose
        // ammo definition cannot be found is left out.
        const auto* ammo = mb->getMaterialData<kro::Common::AmmoData>();
        if (ammo && ammo->m_atkType == at) bullets.push_back(mb);
    }
    return bullets;
}

// Makes an instance of the right type at full durability. Callers set its count and add it to the
// table themselves. An unknown definition gives null.
std::shared_ptr<MaterialBase> playerMaterialManager::createMaterial(int32_t materialDatIdx) {
    const MaterialData* data = definitionOf(materialDatIdx);
    if (!data) return nullptr;
    auto mb = withItemType(kro::Common::itemClassOf(*data), [&]<typename T>() -> std::shared_ptr<MaterialBase> {
        return createMaterial<T>(materialDatIdx, false);
    });
    if (ItemAttr* attr = ItemAttr::of(*mb)) *attr = ItemAttr{maxDurability(*data), false};
    return mb;
}

void playerMaterialManager::AddMaterial(const MaterialBase& mb) {
    if (const ItemAttr* attr = ItemAttr::of(mb)) {
        // A piece that is already in the store is not added again, though the events below are
        // still sent. Otherwise a new piece is built and the wear copied, so the caller's object
        // never becomes the stored one.
        if (!m_allMaterials.holds(mb)) {
            auto piece = createMaterial(mb.m_matIdx);
            if (ItemAttr* copy = piece ? ItemAttr::of(*piece) : nullptr) {
                // An index already in use keeps the new piece's own fresh index. A kept index the counter has
                // not reached yet (a bag read from a save) moves the counter past it, so it is never given
                // out twice.
                if (!m_allMaterials.find(mb.m_idx)) {
                    piece->m_idx = mb.m_idx;
                    // With the counter at 10 here, an index of 14 moves it to 15, while an index
                    // of 3 leaves it at 10.
                    m_maxIdx = std::max(m_maxIdx, mb.m_idx + 1);
                } else
                    engine::log::error("item index {} is already in the store; the piece takes {}", mb.m_idx,
                                       piece->m_idx);
                piece->m_num = 1;
                *copy = *attr;
                m_allMaterials.add(piece);
            }
        }
    } else if (auto first = m_allMaterials.firstOf(mb.m_matIdx)) {
        // Stackable goods have no wear to keep apart, so only the count is merged and the incoming
        // index is dropped.
        first->m_num += mb.m_num;
    } else {
        AddMaterial(mb.m_matIdx, mb.m_num);
    }
    PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeGoods, .isFood = false}.send();
    TaskChangedEvent{}.send();
}

bool playerMaterialManager::AddMaterial(int32_t materialDatIdx, int32_t n) {
    const MaterialData* data = definitionOf(materialDatIdx);
    if (n < 0 || !data) return false;
    // Adding nothing succeeds without an event; a negative count or an unknown definition has
    // already failed.
    if (n == 0) return true;
    // Wear and index belong to one piece, so adding 3 makes three entries of 1, whereas stackable
    // goods raise one entry by 3.
    if (MaterialBase::isSinglePiece(*data)) {
        for (int32_t i = 0; i < n; ++i) {
            auto piece = createMaterial(materialDatIdx);
            piece->m_num = 1;
            m_allMaterials.add(piece);
        }
    } else if (auto first = m_allMaterials.firstOf(materialDatIdx)) {
        first->m_num += n;
    } else {
        auto stack = createMaterial(materialDatIdx);
        stack->m_num = n;
        m_allMaterials.add(stack);
    }
    TaskChangedEvent{}.send();
    PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeGoods, .isFood = false}.send();
    return true;
}

bool playerMaterialManager::RemoveMaterialByDataIdx(int32_t materialDatIdx, int32_t num) {
    const MaterialData* data = definitionOf(materialDatIdx);
    if (!data) {
        engine::log::info("the material data with the id: {} is not exits", materialDatIdx);
        return false;
    }
    // Single pieces must go through RemoveMaterial, because a definition id does not say which
    // piece is meant. Blueprints are not taken by count at all.
    if (MaterialBase::isSinglePiece(*data) || data->m_type == kro::material_type::material_type_tuzhi) return false;
    // The list is fetched before the loop because RemoveMaterial changes the table while the loop
    // runs.
    const auto stacks = m_allMaterials.allOf(materialDatIdx);
    if (stacks.empty()) return false;
    int32_t left = num;
    for (const auto& stack : stacks) {
        if (left <= 0) break;
        // Stacks are drained in order: taking 7 from stacks of 5 and 4 removes the first and
        // leaves 2 in the second. If the stacks hold less than num, everything is taken and the
        // result is still true, so callers that need the full amount must check first, as
        // useMaterials does.
        const int32_t taken = std::min(left, stack->m_num);
        stack->m_num -= taken;
        left -= taken;
        if (stack->m_num <= 0) {
            stack->m_num = 0;
            RemoveMaterial(*stack);
        }
    }
    TaskChangedEvent{}.send();
    return true;
}

void playerMaterialManager::RemoveMaterial(const MaterialBase& mb) {
    if (!m_allMaterials.holds(mb)) return;
    if (dynamic_cast<const Weapon*>(&mb)) {
        // The weapon slot is emptied before the piece goes, so that it does not keep naming an
        // index that is no longer in the table.
        for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot) {
            if (PlayerData::getUsedWeapon(slot) == mb.m_idx) {
                PlayerData::setUsedWeapon(slot, -1, true);
                break;
            }
        }
    }
    m_allMaterials.remove(mb.m_idx);
    TaskChangedEvent{}.send();
}

// Worn or held by the player, or marked in use by whoever equipped it (a teammate): never a cost.
bool playerMaterialManager::isInUse(const MaterialBase& mb) {
    if (const ItemAttr* attr = ItemAttr::of(mb); attr && attr->m_isUsed) return true;
    // The slots hold only an index, so the type is tested too: just a Weapon can match a weapon
    // slot, and just an Equip the worn list below.
    for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot)
        if (PlayerData::m_curUsedWp[static_cast<size_t>(slot)] == mb.m_idx && dynamic_cast<const Weapon*>(&mb))
            return true;
    return dynamic_cast<const Equip*>(&mb) &&
           std::find(PlayerData::m_curUsedEquip.begin(), PlayerData::m_curUsedEquip.end(), mb.m_idx) !=
               PlayerData::m_curUsedEquip.end();
}

// Counts what a cost may take. Stacks count in full, while single pieces count only when free: of
// 3 owned with 1 in hand, 2 are usable.
int32_t playerMaterialManager::getUsableNum(int32_t materialDatIdx) const {
    const MaterialData* data = definitionOf(materialDatIdx);
    if (!data) return 0;
    if (!MaterialBase::isSinglePiece(*data)) return getMaterialNumByMaterialDataIdx(materialDatIdx);
    int32_t n = 0;
    for (const auto& mb : m_allMaterials.allOf(materialDatIdx)) n += isInUse(*mb) ? 0 : 1;
    return n;
}

bool playerMaterialManager::coversMaterials(const Costs& costs) const {
    // The same definition may be named twice, so the counts are summed first.
    std::map<int32_t, int64_t> need;
    // Two entries of 3 and 2 for one item would each pass against a store of 4, but their sum of 5
    // does not.
    for (const auto& [id, n] : costs) need[id] += n;
    for (const auto& [id, n] : need)
        if (n < 0 || getUsableNum(id) < n) return false;
    return true;
}

bool playerMaterialManager::useMaterials(const Costs& costs) {
    // Everything is checked before anything is removed, so a refusal leaves the store as it was.
    if (!coversMaterials(costs)) return false;
    for (const auto& [id, n] : costs) {
        const MaterialData* data = definitionOf(id);
        // The count is tested first because a cost of 0 for an unknown definition passes the check
        // above, and data is then null. A blueprint was required by that check but stays with the
        // player.
        if (n <= 0 || data->m_type == kro::material_type::material_type_tuzhi) continue;
        if (!MaterialBase::isSinglePiece(*data)) {
            RemoveMaterialByDataIdx(id, n);
            continue;
        }
        int32_t left = n;
        for (const auto& piece : m_allMaterials.allOf(id)) {
            if (left <= 0) break;
            // Skipping a piece in use cannot leave the cost short, since coversMaterials counted
            // only free ones.
            if (isInUse(*piece)) continue;
            RemoveMaterial(*piece);
            --left;
        }
    }
    return true;
}

// Tells whether the player has the blueprint a recipe needs. Only the first ingredient is looked
// at, so a blueprint has to stand first to count; a recipe that starts with something else needs
// none.
bool playerMaterialManager::hasMateriaDraw(int32_t mdIdx) const {
    const MaterialData* data = definitionOf(mdIdx);
    if (!data) return false;
    if (data->m_productMaterialId.empty()) return true;
    const int32_t first = data->m_productMaterialId[0];
    const MaterialData* ingredient = definitionOf(first);
    if (!ingredient || ingredient->m_type != kro::material_type::material_type_tuzhi) return true;
    return getMaterialNumByMaterialDataIdx(first) > 0;
}

playerMaterialManager::Costs playerMaterialManager::ingredientsOf(int32_t materialDatIdx, int32_t num) {
    Costs costs;
    const MaterialData* data = definitionOf(materialDatIdx);
    if (!data) return costs;
    // Entries keep the recipe's order, and an ingredient named twice stays as two entries, which
    // coversMaterials sums.
    for (size_t i = 0; i < data->m_productMaterialId.size(); ++i)
        costs.emplace_back(data->m_productMaterialId[i], num * data->getProductMaterialNum(static_cast<int32_t>(i)));
    return costs;
}

bool playerMaterialManager::CanCompositeMaterial(int32_t materialDatIdx, int32_t num) const {
    const MaterialData* data = definitionOf(materialDatIdx);
    if (!data || num < 1) return false;
    // A negative bench index means the recipe needs no bench, so no level is looked up.
    if (data->m_WorkBenchIdx >= 0 &&
        PlayerData::getWorkBenchLevel(static_cast<ControlBench_type>(data->m_WorkBenchIdx)) < data->m_WorkBenchLevel)
        return false;
    // Counted in 64 bits: a large amount must not wrap round to a count the store covers.
    for (size_t i = 0; i < data->m_productMaterialId.size(); ++i) {
        const int64_t need = int64_t{num} * data->getProductMaterialNum(static_cast<int32_t>(i));
        // Each ingredient is compared on its own here; a recipe that names one twice is only
        // summed later, in useMaterials.
        if (getUsableNum(data->m_productMaterialId[i]) < need) return false;
    }
    return true;
}

bool playerMaterialManager::CompositeMaterial(int32_t materialDatIdx, int32_t num, bool isMake) {
    if (!CanCompositeMaterial(materialDatIdx, num)) return false;
    // Can still refuse after the check above, when repeated ingredients together exceed the store.
    // That check also holds each amount to a 32-bit store count, so the 32-bit products in
    // ingredientsOf fit.
    if (!useMaterials(ingredientsOf(materialDatIdx, num))) return false;
    // Without isMake only the ingredients go. ProductionSlot::queue relies on this and adds the
    // product when its units are collected.
    if (isMake) AddMaterial(materialDatIdx, num * definitionOf(materialDatIdx)->getProdectNum());
    return true;
}

void playerMaterialManager::writeEntry(engine::BinaryWriter& writer, const MaterialBase& mb) {
    writer.writeInt32(mb.m_idx);
    writer.writeInt32(mb.m_matIdx);
    writer.writeInt32(mb.m_num);
    // Wear is written only for items that have it, and nothing in the entry marks its presence, so
    // readEntry must reach the same decision by itself.
    if (const ItemAttr* attr = ItemAttr::of(mb)) {
        writer.writeInt32(attr->m_curDurability);
        writer.writeBool(attr->m_isUsed);
    }
}

std::shared_ptr<MaterialBase> playerMaterialManager::readEntry(engine::BinaryReader& reader, const WearList* wear) {
    const int32_t idx = reader.readInt32();
    const int32_t matIdx = reader.readInt32();
    const int32_t num = reader.readInt32();
    if (idx < 0 || idx >= kIndexLimit)
        throw engine::ReadError(fmt::format("item index {} is outside 0 to {}", idx, kIndexLimit - 1));
    if (num < 1) throw engine::ReadError(fmt::format("item {} holds {} pieces", idx, num));
    const MaterialData* data = definitionOf(matIdx);
    // A definition a content update retired: the item stays, as a plain one, so the rest of the file loads.
    if (!data) engine::log::warn("item {} names no item definition {}; it is kept as a plain item", idx, matIdx);
    auto mb = withItemType(data ? kro::Common::itemClassOf(*data) : MaterialDataClass::plain,
                           []<typename T>() -> std::shared_ptr<MaterialBase> { return std::make_shared<T>(); });
    mb->m_idx = idx;
    mb->m_matIdx = matIdx;
    mb->m_num = num;
    ItemAttr* attr = ItemAttr::of(*mb);
    // The wear list, when given, decides whether wear fields follow; otherwise the item's present
    // type does. The list matters when a definition has changed class since the save.
    if (wear ? wear->contains(idx) : attr != nullptr) {
        // Both fields are read even when the item has no wear now, or the next entry would start
        // in the middle of this one.
        const int32_t durability = reader.readInt32();
        const bool used = reader.readBool();
        if (attr)
            *attr = ItemAttr{durability, used};
        else
            engine::log::warn("item {} of definition {} has no wear; the saved wear is dropped", idx, matIdx);
    } else if (attr) {
        engine::log::warn("item {} of definition {} was saved without wear; it starts at full durability", idx, matIdx);
        *attr = ItemAttr{maxDurability(*data), false};
    }
    if (attr && num != 1) throw engine::ReadError(fmt::format("item {} is one piece but holds {}", idx, num));
    return mb;
}

void playerMaterialManager::saveToFile(engine::BinaryWriter& writer) const {
    // The order is count, entries, counter, and loadFromFile reads them in the same order.
    writer.writeInt32(static_cast<int32_t>(m_allMaterials.size()));
    for (const auto& mb : m_allMaterials) writeEntry(writer, *mb);
    writer.writeInt32(m_maxIdx);
}

void playerMaterialManager::loadFromFile(engine::BinaryReader& reader, const WearList* wear) {
    const int32_t count = reader.readCount(12);
    // Entries wait here until the whole block has been read and checked, so a ReadError leaves the
    // store untouched.
    std::vector<std::shared_ptr<MaterialBase>> entries;
    std::set<int32_t> indexes;
    for (int32_t i = 0; i < count; ++i) {
        auto mb = readEntry(reader, wear);
        // An index must be new both within this block and against the items already in the store.
        if (!indexes.insert(mb->m_idx).second || m_allMaterials.find(mb->m_idx))
            throw engine::ReadError("item index " + std::to_string(mb->m_idx) + " appears twice");
        entries.push_back(std::move(mb));
    }
    int32_t next = reader.readInt32();
    if (next < 0 || next > kIndexLimit)
        throw engine::ReadError(fmt::format("item counter {} is outside 0 to {}", next, kIndexLimit));
    // A counter at or below a stored index would give that index out again.
    if (!indexes.empty() && next <= *indexes.rbegin()) {
        engine::log::warn("item counter {} is not above the stored index {}; it continues from {}", next,
                          *indexes.rbegin(), *indexes.rbegin() + 1);
        // The set is sorted, so its last element is the highest index: with 7 stored and a counter
        // of 5, numbering continues from 8.
        next = *indexes.rbegin() + 1;
    }
    for (auto& mb : entries) m_allMaterials.add(std::move(mb));
    // Loading adds to what the store already holds, so the higher counter is kept to stay above
    // both sets of indexes.
    m_maxIdx = std::max(m_maxIdx, next);
}
