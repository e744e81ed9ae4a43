/*
 * Keeps the carried goods in two tables and the count of used slots in step with them. Additions
 * work out the room from the definition's stack size, change the instance and then book the
 * difference in slots; removals do the reverse. Changes to stacks also announce themselves by
 * events and may choose a new quick-use item, which is state of PlayerData and not of the bag.
 * Instances are created through playerMaterialManager, which also reads and writes the saved
 * entries.
 */
#include "state/BagData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "data/AmmoData.h"
#include "engine/core/Log.h"
#include "state/Danyao.h"
#include "state/Food.h"
#include "state/Medicine.h"
#include "state/PlayerData.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/TaskChangedEvent.h"
#include "state/playerMaterialManager.h"

using kro::material_type;
using kro::Common::GameData;
using kro::Common::MaterialData;

namespace {

// Stands for "no limit" but is an ordinary number, so callers can compare it or take a minimum
// with it.
constexpr int32_t kNoLimit = 1111111;

const MaterialData* definitionOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? nullptr : it->second.get();
}

// A stack size below 1 counts as 1, so no division by zero and every unit needs its slot.
int64_t stackSize(const MaterialData& data) { return std::max<int64_t>(1, data.m_Capacity); }

// Slots a stack of n takes.
int64_t slotsFor(int64_t n, int64_t s) { return n <= 0 ? 0 : (n + s - 1) / s; }

// How many more units go onto a stack of c with f free slots.
int64_t roomFor(int64_t c, int64_t f, int64_t s) {
    // Room left in the last, partly filled stack. With 25 units in stacks of 10 and 2 free slots,
    // 5 are open and the room is 25; with 20 units the last stack is full and the room is 20.
    const int64_t open = c > 0 && c % s != 0 ? s - c % s : 0;
    return std::max<int64_t>(f, 0) * s + open;
}

// The room is computed in 64 bits because slots times stack size can exceed int32. Only the upper
// end is cut, as the callers pass no negative values.
int32_t clamped(int64_t n) {
    return static_cast<int32_t>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
}

bool isFoodOrMedicine(const MaterialBase& mb) {
    return dynamic_cast<const Food*>(&mb) || mb.getType() == material_type::material_type_yaoji;
}

// The sort key of the food and medicine orders; anything else, or a key that is not a number, sorts last.
float restoreKey(const MaterialBase& mb) {
    float key = -std::numeric_limits<float>::infinity();
    if (auto* food = dynamic_cast<const Food*>(&mb))
        key = food->restoredPower();
    else if (auto* medicine = dynamic_cast<const Medicine*>(&mb))
        key = medicine->restoredHp();
    // A NaN compares false with everything, which would break the strict ordering std::stable_sort
    // requires.
    return std::isnan(key) ? -std::numeric_limits<float>::infinity() : key;
}

}  // namespace

int32_t BagData::CanFillNumOfMaterialDataId(int32_t matIdx) const {
    const MaterialData* data = definitionOf(matIdx);
    if (!data) return 0;
    if (data->m_type == material_type::material_type_teshu) return kNoLimit;
    // Used slots can exceed the capacity after Slots() lowers it; that counts as no free slot.
    const int64_t free = std::max(getEmptySlots(), 0);
    if (MaterialBase::isSinglePiece(*data)) return static_cast<int32_t>(free);
    auto stack = m_normalGoods.firstOf(matIdx);
    return clamped(roomFor(stack ? stack->m_num : 0, free, stackSize(*data)));
}

// Has three outcomes for a known definition: a single piece becomes a new instance, a carried
// stack grows, or a new stack is made. A returned instance does not tell how many units went in,
// so a caller that must not lose any asks CanFillNumOfMaterialDataId first.
std::shared_ptr<MaterialBase> BagData::addMaterial(int32_t matIdx, int32_t num, const ItemAttr* attr) {
    const MaterialData* data = definitionOf(matIdx);
    if (!data) {
        engine::log::error("the bag cannot take item {}: it has no definition", matIdx);
        return nullptr;
    }
    if (num < 0) return nullptr;
    auto& store = playerMaterialManager::Intance();
    // One call adds one piece, whatever num says.
    if (MaterialBase::isSinglePiece(*data)) {
        if (getEmptySlots() <= 0) return nullptr;
        auto piece = store.createMaterial(matIdx);
        piece->m_num = 1;
        if (attr) *ItemAttr::of(*piece) = *attr;
        m_normalGoods.add(piece);
        ++m_usedSlots;
        return piece;
    }

    const int64_t s = stackSize(*data);
    auto mb = m_normalGoods.firstOf(matIdx);
    if (mb) {
        const int64_t c = mb->m_num;
        // With 8 units in stacks of 10, one free slot and num 15, the room is 12: the count
        // becomes 20 and 3 units are dropped.
        const int64_t added = std::min<int64_t>(num, roomFor(c, getEmptySlots(), s));
        mb->m_num = static_cast<int32_t>(c + added);
        // Only the difference is booked, since the old units already hold their slots: going from
        // 8 to 20 in stacks of 10 adds 2 - 1 = 1 slot.
        m_usedSlots += static_cast<int32_t>(slotsFor(c + added, s) - slotsFor(c, s));
    } else if ((mb = m_taskGoods.firstOf(matIdx))) {
        mb->m_num += num;
    } else {
        const bool task = data->m_type == material_type::material_type_teshu;
        // Task goods skip the room check because they occupy no slots.
        const int64_t count = task ? num : std::min<int64_t>(num, roomFor(0, getEmptySlots(), s));
        if (count <= 0) return nullptr;  // never an empty instance
        mb = store.createMaterial(matIdx);
        mb->m_num = static_cast<int32_t>(count);
        if (task) {
            m_taskGoods.add(mb);
        } else {
            m_normalGoods.add(mb);
            m_usedSlots += static_cast<int32_t>(slotsFor(count, s));
        }
    }
    const bool food = isFoodOrMedicine(*mb);
    // -1 means that no quick-use item is set, so the first food or medicine picked up takes the
    // place. An item already chosen is left alone.
    if (food && PlayerData::m_curQuickUseItem == -1) PlayerData::m_curQuickUseItem = matIdx;
    // The isFood flag is also true for medicine, here and in removeMaterial.
    PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeGoods, .isFood = food}.send();
    TaskChangedEvent{}.send();
    return mb;
}

std::shared_ptr<MaterialBase> BagData::AddMaterialFromStoreHouse(MaterialBase& mbsrc, int32_t num) {
    const int32_t had = mbsrc.m_num;
    // Limited to the room beforehand, because addMaterial would drop the excess without telling
    // and the store would still be charged for it.
    const int32_t n = std::min({CanFillNumOfMaterialDataId(mbsrc.m_matIdx), num, had});
    if (n <= 0) return nullptr;
    // Added to the bag before the source shrinks, so a refusal leaves the store as it was.
    auto r = addMaterial(mbsrc.m_matIdx, n, ItemAttr::of(mbsrc));
    if (!r) return nullptr;
    mbsrc.m_num -= n;
    if (n == had) playerMaterialManager::Intance().RemoveMaterial(mbsrc);  // mbsrc may be gone from here on
    return r;
}

std::shared_ptr<MaterialBase> BagData::removeMaterial(int32_t idx, int32_t num, bool isMaterdataIdx) {
    if (num < 0) return nullptr;
    if (isMaterdataIdx) {
        auto first = m_normalGoods.firstOf(idx);
        if (!first) return nullptr;
        // From here on idx is an instance index. The search by definition covers only the normal
        // goods, so task goods have to be passed by instance.
        idx = first->m_idx;
    }
    // This shared pointer keeps the instance alive after the table drops it; the code below and
    // the caller still read it.
    std::shared_ptr<MaterialBase> mb = m_normalGoods.find(idx);
    if (mb) {
        const int32_t c = mb->m_num;
        // Asking for more than there is takes everything: 10 out of 4 leaves 0.
        const int32_t left = std::max(c - num, 0);
        // Goods with wear are single pieces, which free their one slot only when they go.
        if (ItemAttr::of(*mb)) {
            if (left == 0) --m_usedSlots;
        } else if (const MaterialData* data = mb->definition()) {
            // Taking 6 from 25 in stacks of 10 leaves 19, so the slots go from 3 to 2 and one is
            // freed.
            m_usedSlots -=
                static_cast<int32_t>(slotsFor(c, stackSize(*data)) - slotsFor(left, stackSize(*data)));
        }
        mb->m_num = left;
        if (left == 0) m_normalGoods.remove(idx);
    } else if ((mb = m_taskGoods.find(idx))) {
        mb->m_num = std::max(mb->m_num - num, 0);
        if (mb->m_num == 0) m_taskGoods.remove(idx);
    } else {
        return nullptr;
    }

    const bool isFood = dynamic_cast<const Food*>(mb.get()) != nullptr;
    const bool isMedicine = !isFood && mb->getType() == material_type::material_type_yaoji;
    if (isFood || isMedicine) {
        if (mb->m_num == 0) {
            // Runs after the empty stack has left the table, so it cannot be picked again. The
            // same kind is tried first, then the other, and -1 remains when neither is carried.
            const int32_t first = isFood ? getBestFood() : getBestYaoCai();
            PlayerData::m_curQuickUseItem = first != -1 ? first : (isFood ? getBestYaoCai() : getBestFood());
        }
        PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeGoods, .isFood = true}.send();
    }
    TaskChangedEvent{}.send();
    return mb;
}

void BagData::removeMateriaByData(int32_t dataIdx, int32_t num) {
    const MaterialData* data = definitionOf(dataIdx);
    const bool task = data && data->m_type == material_type::material_type_teshu;
    auto mb = (task ? m_taskGoods : m_normalGoods).firstOf(dataIdx);
    if (!mb) return;
    // The instance is looked up here and passed by index, since removeMaterial's own search by
    // definition would miss task goods.
    removeMaterial(mb->m_idx, num, false);
    TaskChangedEvent{}.send();
}

bool BagData::Contains(int32_t matIdx) const {
    return m_normalGoods.firstOf(matIdx) || m_taskGoods.firstOf(matIdx);
}

int32_t BagData::numOfMaterial(int32_t matIdx) const {
    int32_t sum = 0;
    for (const auto* table : {&m_normalGoods, &m_taskGoods})
        for (const auto& mb : table->allOf(matIdx)) sum += mb->m_num;
    // Weapons and equipment of one definition are separate instances, so all of them have to be
    // summed.
    return sum;
}

std::shared_ptr<MaterialBase> BagData::getMaterialById(int32_t idx) const {
    auto mb = m_normalGoods.find(idx);
    return mb ? mb : m_taskGoods.find(idx);
}

std::vector<std::shared_ptr<MaterialBase>> BagData::getAllBullets(kro::attack_type at) const {
    std::vector<std::shared_ptr<MaterialBase>> bullets;
    for (const auto& mb : m_normalGoods) {
        if (!dynamic_cast<const Danyao*>(mb.get())) continue;
        const auto* ammo = mb->getMaterialData<kro::Common::AmmoData>();
        // The class alone is not enough: the attack type comes from the ammunition's definition,
        // and an instance without one is left out.
        if (ammo && ammo->m_atkType == at) bullets.push_back(mb);
    }
    return bullets;
}

std::vector<std::shared_ptr<MaterialBase>> BagData::sortedByRestore(material_type kind) const {
    std::vector<std::shared_ptr<MaterialBase>> goods;
    std::copy_if(m_normalGoods.begin(), m_normalGoods.end(), std::back_inserter(goods),
                 [&](const auto& mb) { return mb->getType() == kind; });
    // The sort is stable, so goods that restore the same amount keep their table order and the
    // choice does not jump between calls.
    std::stable_sort(goods.begin(), goods.end(),
                     [](const auto& a, const auto& b) { return restoreKey(*a) > restoreKey(*b); });
    return goods;
}

int32_t BagData::getBestFood() const {
    auto foods = sortedByRestore(material_type::material_type_shiwu);
    return foods.empty() ? -1 : foods.front()->m_matIdx;
}

int32_t BagData::getBestYaoCai() const {
    auto medicines = sortedByRestore(material_type::material_type_yaoji);
    return medicines.empty() ? -1 : medicines.front()->m_matIdx;
}

// Fills five entries, despite the names of its two callers.
std::array<int32_t, 5> BagData::bestAfterQuickUse(material_type kind) const {
    std::array<int32_t, 5> best;
    best.fill(-1);
    size_t i = 0;
    bool skipped = false;
    for (const auto& mb : sortedByRestore(kind)) {
        // Only the first match is passed over. With quick-use item 7 and the sorted ids 9, 7, 4
        // the result is 9, 4, -1, -1, -1.
        if (!skipped && mb->m_matIdx == PlayerData::m_curQuickUseItem) {
            skipped = true;
            continue;
        }
        if (i == best.size()) break;
        best[i++] = mb->m_matIdx;
    }
    return best;
}

std::array<int32_t, 5> BagData::getBestThreeFood() const {
    return bestAfterQuickUse(material_type::material_type_shiwu);
}

std::array<int32_t, 5> BagData::getBestThreeHerb() const {
    return bestAfterQuickUse(material_type::material_type_yaoji);
}

void BagData::removeTaskItem() { PlayerData::removeStorehouseToBagData(); }

void BagData::clear() {
    m_normalGoods.clear();
    m_taskGoods.clear();
    // The count has to be reset together with the tables, as getEmptySlots relies on it and never
    // looks at the goods. No event is sent here.
    m_usedSlots = 0;
}

void BagData::saveToFile(engine::BinaryWriter& writer) const {
    writer.writeInt32(m_capacity);
    // The count covers both tables because loadFromFile reads exactly that many entries and cannot
    // tell which table they came from.
    writer.writeInt32(static_cast<int32_t>(m_normalGoods.size() + m_taskGoods.size()));
    for (const auto* table : {&m_normalGoods, &m_taskGoods})
        for (const auto& mb : *table) playerMaterialManager::writeEntry(writer, *mb);
}

void BagData::loadFromFile(engine::BinaryReader& reader, const std::set<int32_t>* wear) {
    const int32_t capacity = reader.readInt32();
    if (capacity < 0) throw engine::ReadError("negative bag capacity " + std::to_string(capacity));
    const int32_t count = reader.readCount(12);
    // Entries are gathered outside the bag because reading can throw halfway through.
    std::vector<std::shared_ptr<MaterialBase>> entries;
    std::set<int32_t> indexes;
    for (int32_t i = 0; i < count; ++i) {
        auto mb = playerMaterialManager::readEntry(reader, wear);
        // Lookups and removals identify an instance by this index alone, so a second one with the
        // same index could not be told apart.
        if (!indexes.insert(mb->m_idx).second)
            throw engine::ReadError("bag item index " + std::to_string(mb->m_idx) + " appears twice");
        entries.push_back(std::move(mb));
    }
    Slots(capacity);
    for (auto& mb : entries) {
        if (!mb->definition()) {
            engine::log::warn("bag item {} of the retired definition {} is dropped", mb->m_idx, mb->m_matIdx);
            continue;
        }
        m_normalGoods.add(std::move(mb));
    }
}
