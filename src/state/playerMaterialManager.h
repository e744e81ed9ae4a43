// The store of every owned item instance that is not in the bag: the home storehouse and everything the
// player or a teammate wears or arms. It also owns the one counter from which every new instance, in
// the store or in the bag, takes its instance index. Crafting checks and consumes ingredients here; shop
// and reward grants add here; the bag is emptied into it on every return home.
//
// One process-wide instance, made on first use and never replaced; there is no scene object.
//
//   auto& store = playerMaterialManager::Intance();
//   store.AddMaterial(woodId, 5);
//   if (store.CanCompositeMaterial(bowId, 1)) store.CompositeMaterial(bowId, 1, true);
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "data/MaterialDataTypes.h"
#include "engine/io/BinaryIO.h"
#include "state/MaterialTable.h"

class playerMaterialManager {
public:
    static playerMaterialManager& Intance();

    // The live table, in insertion order.
    const MaterialTable& AllMaterals() const { return m_allMaterials; }
    // Empties the table; the counter stays.
    void clearAll() { m_allMaterials.clear(); }
    // Empties the table and sets the counter back to 0: the state of a fresh process, for a new or a
    // loaded game.
    void reset();

    std::shared_ptr<MaterialBase> getMaterialById(int32_t idx) const { return m_allMaterials.find(idx); }
    // The count of the first instance of the definition; -1 when there is none.
    int32_t getMaterialByMatrId(int32_t dataidx) const;
    bool getMaterialByDataID(int32_t dataid) const { return m_allMaterials.firstOf(dataid) != nullptr; }
    // The sum of the counts of every instance of the definition; 0 when the id has no definition.
    int32_t getMaterialNumByMaterialDataIdx(int32_t materialDatIdx) const;
    // Every ammunition instance of the attack kind, in table order.
    std::vector<std::shared_ptr<MaterialBase>> getAllBullets(kro::attack_type at) const;

    // A new, unstored instance of the definition's item class with the next index, count 0 and, for
    // weapons and equipment, full durability; null when the id has no definition.
    std::shared_ptr<MaterialBase> createMaterial(int32_t materialDatIdx);
    // A new T with the next index and count 0; null when cheackID is set and the id has no definition.
    template <typename T>
    std::shared_ptr<T> createMaterial(int32_t materialDatIdx, bool cheackID);

    // Stores an instance that comes from elsewhere (normally the bag): a weapon or piece of equipment
    // keeps its index and wear; other goods merge into the first stack of their definition.
    void AddMaterial(const MaterialBase& mb);
    // Adds n of a definition: n single pieces of a weapon or equipment, else onto the first stack.
    // False for n < 0 and for an id without a definition; 0 adds nothing.
    bool AddMaterial(int32_t materialDatIdx, int32_t n);
    // Takes num of a definition, from its instances in table order; weapons, equipment and blueprints
    // are never taken. False when nothing could be taken.
    bool RemoveMaterialByDataIdx(int32_t materialDatIdx, int32_t num);
    // Removes this very instance; a weapon leaves the player's weapon slot that held it.
    void RemoveMaterial(const MaterialBase& mb);

    // A list of goods by definition: (definition id, count), as recipes and workbench levels cost them.
    using Costs = std::vector<std::pair<int32_t, int32_t>>;

    // The units of a definition that a craft or a build may count: every unit of its stacks and
    // blueprints, and its weapons and pieces of equipment that nobody wears or holds.
    int32_t getUsableNum(int32_t materialDatIdx) const;
    // Whether the store holds every count of the list in usable units.
    bool coversMaterials(const Costs& costs) const;
    // Takes every count of the list, or nothing when the store does not cover them all: stacks in table
    // order, pieces that nobody wears or holds; a blueprint is needed, never taken.
    bool useMaterials(const Costs& costs);

    // The blueprint condition of a recipe: no ingredients, a first ingredient that is no blueprint, or
    // that blueprint in the store.
    bool hasMateriaDraw(int32_t mdIdx) const;
    // num times each ingredient of the recipe, in recipe order (empty for an id without a definition).
    static Costs ingredientsOf(int32_t materialDatIdx, int32_t num);
    // The bench level and num times every ingredient, counted in the store only.
    bool CanCompositeMaterial(int32_t materialDatIdx, int32_t num) const;
    // Takes num times every ingredient (blueprints stay) and, with isMake, adds num times the product
    // count. False, changing nothing, when CanCompositeMaterial refuses (num below 1 included).
    bool CompositeMaterial(int32_t materialDatIdx, int32_t num, bool isMake);

    // Instance indexes stay below this and the counter at most at it, so that the counter can never run
    // past the int limit; a file beyond it is damaged.
    static constexpr int32_t kIndexLimit = std::numeric_limits<int32_t>::max() / 2;

    // The instance indexes of a record's entries that carry wear (durability and in-use flag). The
    // player save lists them itself, so that an entry whose definition was retired or changed class
    // still reads; without the list (a record alone, an older file) the definition's class decides.
    using WearList = std::set<int32_t>;

    // The store record: int32 count, the entries (int32 index, definition id, count; then int32
    // durability and a bool in-use flag for weapons and equipment), int32 next index.
    void saveToFile(engine::BinaryWriter& writer) const;
    // Reads a whole store record before it changes anything; throws engine::ReadError on a short or
    // damaged record (see readEntry, a repeated index, a counter beyond kIndexLimit). The entries are
    // added to the table; one whose definition is gone stays as a plain item.
    void loadFromFile(engine::BinaryReader& reader, const WearList* wear = nullptr);

    // One item entry of the store and bag records.
    static void writeEntry(engine::BinaryWriter& writer, const MaterialBase& mb);
    // Throws engine::ReadError for an index outside 0..kIndexLimit - 1, a count below 1, or a weapon or
    // piece of equipment that is not one piece. An entry naming no definition reads as a plain item
    // (with a warning); wear read for an item that has none is dropped, and an item that has wear but
    // none in the file starts at full durability.
    static std::shared_ptr<MaterialBase> readEntry(engine::BinaryReader& reader, const WearList* wear = nullptr);

    MaterialTable m_allMaterials;
    int32_t m_maxIdx = 0;  // the next instance index to give out

private:
    playerMaterialManager() = default;
    static bool isInUse(const MaterialBase& mb);
};

template <typename T>
std::shared_ptr<T> playerMaterialManager::createMaterial(int32_t materialDatIdx, bool cheackID) {
    if (cheackID && !kro::Common::GameData::m_materialData.contains(materialDatIdx)) return nullptr;
    auto mb = std::make_shared<T>();
    mb->m_idx = m_maxIdx++;
    mb->m_matIdx = materialDatIdx;
    mb->m_num = 0;
    return mb;
}
