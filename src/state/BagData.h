// The bag carried away from home: a number of slots for normal goods, plus task goods that take no slot.
// A weapon or piece of equipment takes one slot; a stack of n takes ceil(n / stack size) slots. Goods
// gathered, bought or looted away from home go in here; on every arrival at home the whole bag is
// emptied into the store (PlayerData::fillBagDataToStorehouse). The bag also re-picks the HUD's
// quick-use item (PlayerData::m_curQuickUseItem).
//
// There is one bag, PlayerData::m_bagData, made with the player state and never replaced.
//
//   auto& bag = PlayerData::m_bagData;
//   if (bag.CanFillNumOfMaterialDataId(woodId) >= 3) bag.addMaterial(woodId, 3, nullptr);
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "data/MaterialDataTypes.h"
#include "engine/io/BinaryIO.h"
#include "state/ItemAttr.h"
#include "state/MaterialTable.h"

class BagData {
public:
    MaterialTable m_normalGoods;  // everything but task goods
    MaterialTable m_taskGoods;    // goods of kind task goods (11)
    int32_t m_capacity = 0;       // in slots
    int32_t m_usedSlots = 0;      // kept up to date by every addition and removal

    int32_t Slots() const { return m_capacity; }
    void Slots(int32_t slots) { m_capacity = slots; }
    int32_t getEmptySlots() const { return m_capacity - m_usedSlots; }

    // How many more of the definition fit: no limit (1111111) for task goods, the free slots for
    // weapons and equipment, else the free slots' stacks plus what the open stack still takes.
    int32_t CanFillNumOfMaterialDataId(int32_t matIdx) const;

    // Adds goods: a weapon or piece of equipment takes a free slot as a new instance (wear copied from
    // attr when given); goods of a definition already carried stack onto it up to the room left, the
    // rest being dropped; task goods take no slot. Null when nothing could go in: no definition, no
    // free slot for a piece, no room for a new stack.
    std::shared_ptr<MaterialBase> addMaterial(int32_t matIdx, int32_t num, const ItemAttr* attr);
    // Moves up to num of a store instance into the bag; the store instance shrinks, or leaves the store
    // (and its weapon slot) when all of it went. A piece gets a new instance index in the bag.
    std::shared_ptr<MaterialBase> AddMaterialFromStoreHouse(MaterialBase& mbsrc, int32_t num);
    // Takes num of the instance idx (or, with isMaterdataIdx, of the first normal-goods instance of the
    // definition idx); null when the bag has no such instance.
    std::shared_ptr<MaterialBase> removeMaterial(int32_t idx, int32_t num, bool isMaterdataIdx);
    // Takes num of the first instance of the definition (from the task goods for task goods).
    void removeMateriaByData(int32_t dataIdx, int32_t num);

    bool Contains(int32_t matIdx) const;
    // The sum of the counts of the definition's instances in both tables.
    int32_t numOfMaterial(int32_t matIdx) const;
    std::shared_ptr<MaterialBase> getMaterialById(int32_t idx) const;
    std::vector<std::shared_ptr<MaterialBase>> getAllBullets(kro::attack_type at) const;

    // The definition id of the carried food restoring the most power, -1 for none.
    int32_t getBestFood() const;
    // The definition id of the carried medicine restoring the most HP, -1 for none.
    int32_t getBestYaoCai() const;
    // The best foods after the quick-use item, five entries, -1 where there is none.
    std::array<int32_t, 5> getBestThreeFood() const;
    // The best medicines after the quick-use item, five entries, -1 where there is none.
    std::array<int32_t, 5> getBestThreeHerb() const;

    // Empties both tables and frees every slot; the capacity stays.
    void clear();
    // Moves the stored task goods into the bag. A move of one unit per stored instance, as first designed,
    // would lose the rest of a stack, so each moves whole, exactly as on leaving home
    // (PlayerData::removeStorehouseToBagData, which is what the game calls).
    void removeTaskItem();

    // The bag record: int32 capacity, int32 entry count, then the carried goods (task goods too) as
    // item entries of the store record.
    void saveToFile(engine::BinaryWriter& writer) const;
    // Reads a whole bag record before it changes anything (throws engine::ReadError when it is short or
    // damaged, see playerMaterialManager::readEntry); the capacity is set and the entries are put among
    // the normal goods, taking no slots. An entry whose definition is gone is dropped with a warning:
    // it can be neither carried nor stored. The player save's reader then empties the bag into the
    // store (PlayerData::fillBagDataToStorehouse), once the whole file has been read: a loaded bag is
    // empty.
    void loadFromFile(engine::BinaryReader& reader, const std::set<int32_t>* wear = nullptr);

    // The same goods (the same instances), capacity and used slots.
    bool operator==(const BagData&) const = default;

private:
    // The normal goods of the kind, best first by their restore key.
    std::vector<std::shared_ptr<MaterialBase>> sortedByRestore(kro::material_type kind) const;
    std::array<int32_t, 5> bestAfterQuickUse(kro::material_type kind) const;
};
