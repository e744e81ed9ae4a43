/*
 * Exercises the store at home that owns the player's items: making them from definitions, adding,
 * removing and crafting, and finally saving and reading them. Every item made takes the next index
 * from one counter, and weapon slots refer to items by that index, so indexes have to survive a
 * save and must not be handed out twice. The reading tests build records by hand as a count, the
 * entries and the counter, and expect a damaged record to leave the store as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/BinaryIO.h"
#include "state/Danyao.h"
#include "state/Draw.h"
#include "state/Equip.h"
#include "state/Food.h"
#include "state/Medicine.h"
#include "state/StateTest.h"
#include "state/Weapon.h"

namespace {

using kro::Common::GameData;

class OwnedItemStore : public testing_support::StateTest {
protected:
    // Copies the pointers in store order so that tests can index them. The copies share ownership,
    // so an item stays alive here even if the store drops it.
    std::vector<std::shared_ptr<MaterialBase>> all() const {
        return {store.AllMaterals().begin(), store.AllMaterals().end()};
    }
};

TEST_F(OwnedItemStore, FactoryMakesTheClassOfTheDefinition) {
    // Making an item gives it an index but does not put it into the store. The seven items down to
    // the club take 0 to 6.
    EXPECT_TRUE(std::dynamic_pointer_cast<Weapon>(store.createMaterial(knife)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Equip>(store.createMaterial(boots)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Food>(store.createMaterial(soup)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Medicine>(store.createMaterial(salve)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Danyao>(store.createMaterial(arrow)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Draw>(store.createMaterial(spearPlan)));
    auto club0 = store.createMaterial(club);  // a weapon record of kind base is a plain item
    // Compares the exact class, because a cast to the base would succeed for a weapon too.
    EXPECT_EQ(typeid(*club0), typeid(MaterialBase));
    EXPECT_EQ(store.createMaterial(999), nullptr);
    EXPECT_TRUE(store.AllMaterals().empty());
    EXPECT_EQ(store.createMaterial(wood)->m_idx, 7);  // the missing id took no index
}

TEST_F(OwnedItemStore, WeaponsArriveAsSeparatePiecesAndGoodsStack) {
    EXPECT_TRUE(store.AddMaterial(knife, 3));
    auto items = all();
    ASSERT_EQ(items.size(), 3u);
    // Three knives are three instances with a count of 1 each, since every piece carries its own
    // wear and its own index.
    for (int32_t i = 0; i < 3; ++i) {
        auto* w = dynamic_cast<Weapon*>(items[i].get());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_idx, i);
        EXPECT_EQ(w->m_num, 1);
        EXPECT_EQ(w->getDurability(), 50);
        EXPECT_FALSE(w->m_curAttr.m_isUsed);
    }
    // Drops the messages about the knives, so the counts below belong to the two additions of
    // wood, one message of each kind per addition.
    events.clear();
    store.AddMaterial(wood, 5);
    store.AddMaterial(wood, 7);
    EXPECT_EQ(store.getMaterialByMatrId(wood), 12);
    EXPECT_EQ(all().size(), 4u);
    EXPECT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 5), 2);
    EXPECT_EQ(count(GameData::BROADCAST_taskChanged), 2);

    EXPECT_FALSE(store.AddMaterial(wood, -1));
    EXPECT_FALSE(store.AddMaterial(999, 1));
    // Adding nothing is accepted but leaves no trace, unlike a negative amount or an unknown id,
    // which are refused.
    EXPECT_TRUE(store.AddMaterial(stone, 0));
    EXPECT_FALSE(store.getMaterialByDataID(stone));  // no empty stack
}

TEST_F(OwnedItemStore, AWeaponFromTheBagKeepsItsIndexAndWear) {
    Weapon carried;
    carried.m_idx = 40;
    carried.m_matIdx = bow;
    carried.m_num = 1;
    carried.m_curAttr = {17, true};
    // One above the carried index, as it would be after that item had been made. Adding the piece
    // moves the counter on to 42 while the piece keeps 40.
    store.m_maxIdx = 41;
    store.AddMaterial(carried);
    auto* w = dynamic_cast<Weapon*>(store.getMaterialById(40).get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getDurability(), 17);
    EXPECT_TRUE(w->m_curAttr.m_isUsed);
    EXPECT_EQ(store.m_maxIdx, 42);

    store.AddMaterial(*w);  // the very object again: nothing
    EXPECT_EQ(all().size(), 1u);
}

TEST_F(OwnedItemStore, RemovingTakesAcrossStacksButNeverPiecesOrBlueprints) {
    store.AddMaterial(wood, 3);
    auto second = store.createMaterial(wood);
    second->m_num = 4;
    // Put in directly, because AddMaterial would merge the 4 into the existing stack of 3. Taking
    // 5 then uses up one stack and leaves 2 in the other.
    store.m_allMaterials.add(second);  // a second stack of the same wood
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(wood), 7);
    EXPECT_TRUE(store.RemoveMaterialByDataIdx(wood, 5));
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(wood), 2);
    EXPECT_EQ(all().size(), 1u);

    EXPECT_TRUE(store.RemoveMaterialByDataIdx(wood, 10));  // more than there is: the stack goes
    EXPECT_FALSE(store.getMaterialByDataID(wood));
    // Asking for too much succeeds as long as something is there; with nothing left the same call
    // fails.
    EXPECT_FALSE(store.RemoveMaterialByDataIdx(wood, 1));
    EXPECT_FALSE(store.RemoveMaterialByDataIdx(999, 1));

    store.AddMaterial(knife, 1);
    store.AddMaterial(spearPlan, 1);
    // An id does not say which piece is meant, so weapons are not removed this way, and blueprints
    // are kept as well.
    EXPECT_FALSE(store.RemoveMaterialByDataIdx(knife, 1));
    EXPECT_FALSE(store.RemoveMaterialByDataIdx(spearPlan, 1));
    EXPECT_EQ(all().size(), 2u);
}

TEST_F(OwnedItemStore, CraftingNeedsBenchBlueprintAndIngredientsAndKeepsTheBlueprint) {
    // Spear: blueprint x1, wood x3, stone x2 at mechanics level 1.
    store.AddMaterial(wood, 6);
    store.AddMaterial(stone, 4);
    EXPECT_FALSE(store.hasMateriaDraw(spear));
    EXPECT_FALSE(store.CanCompositeMaterial(spear, 1));
    store.AddMaterial(spearPlan, 1);
    EXPECT_TRUE(store.hasMateriaDraw(spear));
    EXPECT_TRUE(store.hasMateriaDraw(plank));            // no blueprint in its recipe
    EXPECT_FALSE(store.CanCompositeMaterial(spear, 1));  // bench level 0
    PlayerData::setWorkBenchLevel(ControlBench_type_mechanics, 1);
    // Two spears would need 6 wood and 4 stone, which are in store, so the single blueprint is
    // what refuses them.
    EXPECT_FALSE(store.CanCompositeMaterial(spear, 2));  // twice the blueprint
    EXPECT_TRUE(store.CanCompositeMaterial(spear, 1));
    EXPECT_TRUE(store.CanCompositeMaterial(plank, 1));
    EXPECT_FALSE(store.CanCompositeMaterial(999, 1));

    // Takes 3 wood and 2 stone. The blueprint is required but stays, so the next spear needs no
    // new one.
    store.CompositeMaterial(spear, 1, true);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(spearPlan), 1);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(wood), 3);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(stone), 2);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(spear), 1);

    store.AddMaterial(wood, 5);
    // The 3 wood left and the 5 new ones make 8. One craft costs 4 and yields 2, so an amount of 2
    // means crafts, not planks.
    store.CompositeMaterial(plank, 2, true);  // 8 wood for 2 x 2 planks
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(wood), 0);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(plank), 4);
}

TEST_F(OwnedItemStore, RemovingAnArmedWeaponEmptiesItsSlot) {
    store.AddMaterial(knife, 2);
    // Knife 1 is armed in slot 1. Removing it has to clear the slot, and the change is announced
    // once.
    PlayerData::setUsedWeapon(1, 1, false);
    events.clear();
    store.RemoveMaterial(*store.getMaterialById(1));
    EXPECT_EQ(PlayerData::getUsedWeapon(1), -1);
    EXPECT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 0), 1);
    EXPECT_EQ(store.getMaterialById(1), nullptr);

    // It carries the index of the remaining knife but is another object. Removal goes by the
    // object itself, so the knife must stay.
    Weapon stranger;  // not in the store
    stranger.m_idx = 0;
    store.RemoveMaterial(stranger);
    EXPECT_NE(store.getMaterialById(0), nullptr);
}

TEST_F(OwnedItemStore, GetAllBulletsByAttackKind) {
    store.AddMaterial(arrow, 30);
    store.AddMaterial(cartridge, 12);
    store.AddMaterial(wood, 1);
    // Ammunition is chosen by its attack kind: cartridges are left out as another kind, and wood
    // is no ammunition at all.
    auto arrows = store.getAllBullets(kro::attack_type::attack_typ_arrow);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->m_num, 30);
    EXPECT_TRUE(store.getAllBullets(kro::attack_type::attack_typ_hit).empty());
}

TEST_F(OwnedItemStore, RecordRestoresIndexesAndCounter) {
    engine::BinaryWriter w;
    w.writeInt32(3);
    // Each entry is index, definition and count; the knife adds its durability and whether it is
    // used. The gaps between 0, 4 and 9 must survive reading.
    for (auto [idx, mat, num] : {std::tuple{0, wood, 8}, {4, knife, 1}, {9, arrow, 25}}) {
        w.writeInt32(idx);
        w.writeInt32(mat);
        w.writeInt32(num);
        if (mat == knife) {
            w.writeInt32(33);
            w.writeBool(true);
        }
    }
    // The counter closes the record. It may be higher than the last index + 1, as items between
    // may have been used up, and new items continue at 12.
    w.writeInt32(12);
    engine::BinaryReader r(w.bytes());
    store.loadFromFile(r);
    EXPECT_TRUE(r.atEnd());
    auto items = all();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->m_idx, 0);
    EXPECT_EQ(items[1]->m_idx, 4);
    EXPECT_EQ(items[2]->m_idx, 9);
    auto* k = dynamic_cast<Weapon*>(items[1].get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->getDurability(), 33);
    EXPECT_TRUE(k->m_curAttr.m_isUsed);
    EXPECT_TRUE(std::dynamic_pointer_cast<Danyao>(items[2]));

    engine::BinaryWriter again;
    store.saveToFile(again);
    // Writing the loaded store again must give the same bytes, which ties the order of writing to
    // the order of reading.
    EXPECT_EQ(again.bytes(), w.bytes());
    EXPECT_EQ(store.createMaterial(wood)->m_idx, 12);
}

TEST_F(OwnedItemStore, RecordOfAPlainWeaponCarriesNoWear) {
    store.AddMaterial(club, 1);  // kind base: a plain stack
    store.AddMaterial(cap, 1);
    engine::BinaryWriter w;
    store.saveToFile(w);
    // A count, 12 bytes for the club, 12 + 5 for the cap with its wear, and the counter: 37 bytes.
    // The club has a weapon record, but its kind makes it a plain item without wear.
    EXPECT_EQ(w.size(), 4u + 12 + (12 + 5) + 4);
    PlayerData::resetState();
    engine::BinaryReader r(w.bytes());
    store.loadFromFile(r);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(typeid(*store.getMaterialById(0)), typeid(MaterialBase));
    EXPECT_EQ(dynamic_cast<Equip&>(*store.getMaterialById(1)).getDurability(), 80);
}

TEST_F(OwnedItemStore, DamagedRecordChangesNothing) {
    // This wood has index 0. It shows that a failed read leaves the old content alone, and it
    // provokes the clash in the third case.
    store.AddMaterial(wood, 2);
    // Writes the ints one after another as a record. take() hands over the bytes, so they remain
    // valid when the writer goes out of scope.
    auto record = [](std::initializer_list<int32_t> ints) {
        engine::BinaryWriter w;
        for (int32_t v : ints) w.writeInt32(v);
        return w.take();
    };
    constexpr int32_t limit = playerMaterialManager::kIndexLimit;
    // Each row breaks one rule and names a part of the expected message, so a record refused for
    // the wrong reason fails too. The first has both announced entries but no counter; the fourth
    // announces a million entries with bytes for one, which must be noticed from the size.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } damaged[] = {
        {"ends before the counter", record({2, 5, stone, 3, 6, stone, 1}), "runs past the end"},
        {"index twice", record({2, 5, stone, 3, 5, stone, 1, 6}), "appears twice"},
        {"index already in the store", record({1, 0, stone, 3, 6}), "appears twice"},
        {"count beyond the bytes", record({1000000, 5, stone, 3, 6}), "does not fit"},
        {"no pieces", record({1, 5, stone, 0, 6}), "holds 0"},
        {"negative count", record({1, 5, stone, -4, 6}), "holds -4"},
        {"a weapon of two pieces", record({1, 5, knife, 2, 50, 0, 6}), "one piece"},
        {"negative index", record({1, -2, stone, 3, 6}), "outside"},
        {"index at the int limit", record({1, 0x7fffffff, stone, 3, 6}), "outside"},
        {"counter beyond the limit", record({1, 5, stone, 3, limit + 1}), "counter"},
        {"negative counter", record({0, -1}), "counter"},
    };
    for (const auto& c : damaged) {
        engine::BinaryReader r(c.bytes);
        try {
            store.loadFromFile(r);
            // Reached only when the read did not throw. It records the failure and goes on, so the
            // remaining rows are still tried.
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const engine::ReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
        }
        // Still only the wood, even for records whose first entry was valid before the damage
        // came.
        EXPECT_EQ(all().size(), 1u) << c.name;
    }
    EXPECT_EQ(store.createMaterial(wood)->m_idx, 1);  // the counter is as it was
}

// A content update that retires an item must not lock the player out of the save.
TEST_F(OwnedItemStore, EntriesOfARetiredDefinitionStayAsPlainItems) {
    engine::BinaryWriter w;
    // Three entries: 2 wood at index 0, 7 of the unknown 999 at index 4 and one of the unknown 998
    // at index 5. The wear and the counter 6 follow.
    for (int32_t v : {3, 0, wood, 2, 4, 999, 7, 5, 998, 1}) w.writeInt32(v);
    w.writeInt32(40);  // 998 was a weapon: its wear follows
    w.writeBool(true);
    w.writeInt32(6);
    const std::vector<uint8_t> bytes = w.take();

    // The file's own list of the entries with wear reads the retired weapon; without it the definition
    // decides, and an unknown one carries none.
    const playerMaterialManager::WearList wear{5};
    engine::BinaryReader r(bytes);
    store.loadFromFile(r, &wear);
    EXPECT_TRUE(r.atEnd());
    ASSERT_EQ(all().size(), 3u);
    for (int32_t idx : {4, 5}) {
        auto mb = store.getMaterialById(idx);
        ASSERT_TRUE(mb);
        // Without a definition there is no class to choose, so the entry becomes a plain item of
        // no kind, but keeps index and count.
        EXPECT_EQ(typeid(*mb), typeid(MaterialBase)) << idx;
        EXPECT_EQ(mb->getType(), kro::material_type::material_type_none) << idx;
    }
    EXPECT_EQ(store.getMaterialById(4)->m_num, 7);
    EXPECT_EQ(store.m_maxIdx, 6);

    // A knife saved without wear (its definition was once a plain item) starts as new.
    PlayerData::resetState();
    engine::BinaryWriter plain;
    for (int32_t v : {1, 0, knife, 1, 1}) plain.writeInt32(v);
    // An empty list is not the same as no list: it states that no entry carries wear. Without it
    // the knife's definition would make the reader look for wear that was not written.
    const playerMaterialManager::WearList none;
    engine::BinaryReader p(plain.bytes());
    store.loadFromFile(p, &none);
    EXPECT_TRUE(p.atEnd());
    // With no wear in the record the knife gets the full durability of its definition.
    EXPECT_EQ(dynamic_cast<Weapon&>(*store.getMaterialById(0)).getDurability(), 50);
}

TEST_F(OwnedItemStore, CounterBelowAStoredIndexContinuesAboveIt) {
    engine::BinaryWriter w;
    // One entry with index 7 but a counter of 3. Counting on from 3 would reach 7 again and give
    // two items the same index, so the next one is 8.
    for (int32_t v : {1, 7, wood, 2, 3}) w.writeInt32(v);
    engine::BinaryReader r(w.bytes());
    store.loadFromFile(r);
    EXPECT_EQ(store.createMaterial(wood)->m_idx, 8);
}

}  // namespace
