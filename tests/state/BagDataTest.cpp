/*
 * Exercises the bag the player carries: how goods fill and free slots, which item is picked for
 * quick use, and how goods move between bag and home store. Most tests add goods to a bag of ten
 * slots, then compare the slot count, the instances and the recorded broadcasts. Bag, store and
 * the quick-use item belong to one shared player state, and new bag items draw their indexes from
 * the store's counter. The later tests empty the bag into the store and read a saved bag back,
 * where goods wait in the bag until they are moved on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/io/BinaryIO.h"
#include "state/StateTest.h"
#include "state/Weapon.h"
#include "support/HudOf.h"
#include "support/PlayLayer.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"

namespace {

using kro::Common::GameData;

class Bag : public testing_support::StateTest {
protected:
    // Ten slots are the basis of the slot and room figures below, unless a test sets its own
    // number.
    Bag() { bag.Slots(10); }
};

TEST_F(Bag, StacksTakeSlotsByStackSize) {
    // Wood stacks by 20.
    auto wood45 = bag.addMaterial(wood, 45, nullptr);
    // 45 wood fill two stacks of 20 and put 5 in a third slot. That leaves 7 empty slots of 20 and
    // 15 places in the started one.
    ASSERT_NE(wood45, nullptr);
    EXPECT_EQ(wood45->m_num, 45);
    EXPECT_EQ(bag.m_usedSlots, 3);
    EXPECT_EQ(bag.CanFillNumOfMaterialDataId(wood), 7 * 20 + 15);
    // More of the same goods joins the existing instance, so one object can span several slots: 75
    // wood need four.
    EXPECT_EQ(bag.addMaterial(wood, 30, nullptr), wood45);
    EXPECT_EQ(wood45->m_num, 75);
    EXPECT_EQ(bag.m_usedSlots, 4);
    EXPECT_EQ(bag.getEmptySlots(), 6);
    EXPECT_EQ(bag.CanFillNumOfMaterialDataId(knife), 6);

    // More than the room: the rest is dropped and the bag is full.
    bag.addMaterial(stone, 500, nullptr);
    // Six slots were empty and stone also stacks by 20, so 120 of the 500 fit. Wood still has room
    // for 5, since its 75 units sit in slots for 80: no empty slot does not mean no room.
    EXPECT_EQ(bag.numOfMaterial(stone), 120);
    EXPECT_EQ(bag.getEmptySlots(), 0);
    EXPECT_EQ(bag.CanFillNumOfMaterialDataId(wood), 5);
}

TEST_F(Bag, RemovingFreesTheSlotsTheStackNoLongerNeeds) {
    // Each pair is the amount taken from 40 wood and the slots that frees. Taking 15 leaves 25,
    // which still need two slots; taking 25 leaves 15 in one; 99 is more than there is and simply
    // takes all.
    for (auto [taken, freed] : {std::pair{15, 0}, {25, 1}, {40, 2}, {99, 2}}) {
        bag.clear();
        auto stack = bag.addMaterial(wood, 40, nullptr);
        ASSERT_EQ(bag.m_usedSlots, 2);
        // The instance is returned even when its last unit has gone, so a caller can still see
        // what was removed.
        EXPECT_EQ(bag.removeMaterial(stack->m_idx, taken, false), stack) << taken;
        EXPECT_EQ(bag.m_usedSlots, 2 - freed) << taken;
        EXPECT_EQ(bag.Contains(wood), taken < 40) << taken;
    }
    // An index nobody has and goods the bag does not hold both give null. With the flag set, the
    // first argument here is a definition id instead of an instance index.
    EXPECT_EQ(bag.removeMaterial(12345, 1, false), nullptr);
    EXPECT_EQ(bag.removeMaterial(stone, 1, true), nullptr);
}

TEST_F(Bag, PiecesTakeOneSlotEach) {
    ItemAttr worn{7, true};
    // Five are asked for, but a weapon instance is one piece, so a single knife arrives. It takes
    // over the durability of 7 handed in instead of starting as new.
    auto w = bag.addMaterial(knife, 5, &worn);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_num, 1);
    EXPECT_EQ(dynamic_cast<Weapon&>(*w).getDurability(), 7);
    EXPECT_EQ(bag.m_usedSlots, 1);
    bag.removeMaterial(w->m_idx, 1, false);
    EXPECT_EQ(bag.m_usedSlots, 0);
}

TEST_F(Bag, AFullBagMakesNoEmptyInstance) {
    bag.Slots(1);
    // The knife takes index 0 and the only slot. The next index handed out must therefore be 1 if
    // the three refusals below used none.
    bag.addMaterial(knife, 1, nullptr);
    // Cleared after the knife arrived, so the empty list at the end proves that a refused item is
    // not announced.
    events.clear();
    EXPECT_EQ(bag.addMaterial(wood, 5, nullptr), nullptr);
    EXPECT_EQ(bag.addMaterial(bow, 1, nullptr), nullptr);
    EXPECT_EQ(bag.addMaterial(knife, 1, nullptr), nullptr);
    EXPECT_FALSE(bag.Contains(wood));
    EXPECT_EQ(bag.m_normalGoods.size(), 1u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(store.createMaterial(wood)->m_idx, 1);  // the refused ones took no index
}

TEST_F(Bag, AStackSizeOfZeroCountsAsOne) {
    // Slots are counted by stack size, and a size of zero would give no usable count. Taken as
    // one, ten slots hold 10 wood and 4 wood use four slots.
    definition(wood).m_Capacity = 0;
    EXPECT_EQ(bag.CanFillNumOfMaterialDataId(wood), 10);
    auto stack = bag.addMaterial(wood, 4, nullptr);
    EXPECT_EQ(bag.m_usedSlots, 4);
    bag.removeMaterial(stack->m_idx, 1, false);
    EXPECT_EQ(bag.m_usedSlots, 3);
}

TEST_F(Bag, TaskGoodsTakeNoSlot) {
    // The room for task goods does not depend on the ten slots; they stack without limit by slot
    // and live in m_taskGoods, apart from the normal goods.
    EXPECT_EQ(bag.CanFillNumOfMaterialDataId(letter), 1111111);
    auto l = bag.addMaterial(letter, 1, nullptr);
    EXPECT_EQ(bag.addMaterial(letter, 2, nullptr), l);
    EXPECT_EQ(l->m_num, 3);
    EXPECT_EQ(bag.m_usedSlots, 0);
    EXPECT_TRUE(bag.m_normalGoods.empty());
    // A lookup by index finds task goods as well, although m_normalGoods is empty.
    EXPECT_EQ(bag.getMaterialById(l->m_idx), l);
    bag.removeMateriaByData(letter, 3);
    EXPECT_FALSE(bag.Contains(letter));
}

TEST_F(Bag, QuickUsePicksTheBestFoodThenMedicine) {
    bag.addMaterial(soup, 1, nullptr);  // power 10
    // The first food becomes the quick-use item at once. Stronger food added later does not push
    // it out, which is why soup is still left out of the list below.
    EXPECT_EQ(PlayerData::m_curQuickUseItem, soup);
    EXPECT_TRUE(events[0].isFood);
    bag.addMaterial(bread, 1, nullptr);  // 40
    bag.addMaterial(jerky, 1, nullptr);  // 25
    bag.addMaterial(bandage, 2, nullptr);
    bag.addMaterial(salve, 1, nullptr);
    EXPECT_EQ(bag.getBestFood(), bread);
    EXPECT_EQ(bag.getBestYaoCai(), salve);
    // Despite the name the result has five places, strongest first, with unused ones set to -1.
    EXPECT_EQ(bag.getBestThreeFood(), (std::array<int32_t, 5>{bread, jerky, -1, -1, -1}));  // soup is quick-use
    EXPECT_EQ(bag.getBestThreeHerb(), (std::array<int32_t, 5>{salve, bandage, -1, -1, -1}));

    // Eating the last of a food while a medicine is the quick-use item re-picks the best food.
    PlayerData::m_curQuickUseItem = bandage;
    events.clear();
    bag.removeMateriaByData(soup, 1);
    EXPECT_EQ(PlayerData::m_curQuickUseItem, bread);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].type, 5);
    EXPECT_TRUE(events[0].isFood);
    // Bread and then jerky run out, so the choice falls through to medicine: salve first, then
    // bandage, and -1 when nothing usable is left.
    bag.removeMateriaByData(bread, 1);
    bag.removeMateriaByData(jerky, 1);
    EXPECT_EQ(PlayerData::m_curQuickUseItem, salve);  // no food left: the best medicine
    bag.removeMateriaByData(salve, 1);
    bag.removeMateriaByData(bandage, 2);
    EXPECT_EQ(PlayerData::m_curQuickUseItem, -1);
}

TEST_F(Bag, FoodsSortByPowerAndAnythingElseOfTheirKindLast) {
    definition(stone).m_type = kro::material_type::material_type_shiwu;  // a plain record of kind food
    bag.addMaterial(stone, 1, nullptr);
    bag.addMaterial(soup, 1, nullptr);   // power 10
    bag.addMaterial(bread, 1, nullptr);  // 40
    bag.addMaterial(jerky, 1, nullptr);  // 25
    // With a medicine as quick-use item no food is left out of the list. Stone was added first, so
    // its last place comes from having no power, not from the order of arrival.
    PlayerData::m_curQuickUseItem = bandage;
    EXPECT_EQ(bag.getBestFood(), bread);
    EXPECT_EQ(bag.getBestThreeFood(), (std::array<int32_t, 5>{bread, jerky, soup, stone, -1}));
}

TEST_F(Bag, MovingAnArmedWeaponFromTheStoreEmptiesItsSlot) {
    store.AddMaterial(knife, 1);
    // The knife has index 0 in the store and is armed in slot 0. The move makes a new instance
    // with another index, so a slot still naming 0 would point at a piece that is gone.
    PlayerData::setUsedWeapon(0, 0, false);
    auto moved = bag.AddMaterialFromStoreHouse(*store.getMaterialById(0), 1);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved->m_idx, 0);
    EXPECT_EQ(PlayerData::getUsedWeapon(0), -1);
    EXPECT_TRUE(store.AllMaterals().empty());

    store.AddMaterial(wood, 30);
    // The store holds only the wood now, so the first entry is that stack. Taking 12 of 30 splits
    // it and leaves 18 behind.
    bag.AddMaterialFromStoreHouse(*store.AllMaterals().begin()->get(), 12);
    EXPECT_EQ(store.getMaterialByMatrId(wood), 18);
    EXPECT_EQ(bag.numOfMaterial(wood), 12);
}

TEST_F(Bag, EmptiedIntoTheStoreWithItsList) {
    // The list of moved goods is shown as a toast, so a control with a HUD attached has to exist
    // before the bag is emptied.
    auto* control = eng.createObject("control")->addComponent<GameControl>();
    control->attachHud(eng.createObject("hud")->addComponent<GameView>());
    PlayerData::fillBagDataToStorehouse(true);
    // An empty bag still produces a toast, holding just the leading line break.
    EXPECT_EQ(testing_support::hudOf(control)->lastDelayedToast(), "\n");

    bag.addMaterial(wood, 25, nullptr);
    bag.addMaterial(knife, 1, nullptr);
    bag.addMaterial(letter, 2, nullptr);
    PlayerData::fillBagDataToStorehouse(true);
    EXPECT_EQ(testing_support::hudOf(control)->lastDelayedToast(), "\nGet Wood x25\nGet Knife x1\nGet Letter x2\n");
    EXPECT_EQ(bag.m_usedSlots, 0);
    EXPECT_TRUE(bag.m_normalGoods.empty() && bag.m_taskGoods.empty());
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(wood), 25);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(letter), 2);

    // Only the word before the item changes with the language, and it is followed by no space; the
    // name comes from the definition as it is.
    kro::Global::m_curLanguage = kro::res_Location_ch;
    bag.addMaterial(stone, 1, nullptr);
    PlayerData::fillBagDataToStorehouse(true);
    EXPECT_EQ(testing_support::hudOf(control)->lastDelayedToast(), "\n获得Stone x1\n");
}

// Leaving home moves the stored task goods into the bag whole; so does the bag's own removeTaskItem,
// which would have kept one unit of a stack of two.
TEST_F(Bag, TaskGoodsLeaveHomeInTheBag) {
    // Both ways must move the stack of two letters complete and leave the wood at home, so they
    // share one set of checks.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"removeStorehouseToBagData", [] { PlayerData::removeStorehouseToBagData(); }},
        {"removeTaskItem", [this] { bag.removeTaskItem(); }}};
    for (const auto& [name, move] : moves) {
        // Starts the second way from an empty state; otherwise the letters moved by the first
        // would be counted again.
        PlayerData::resetState();
        store.AddMaterial(letter, 2);
        store.AddMaterial(wood, 3);
        move();
        EXPECT_EQ(bag.numOfMaterial(letter), 2) << name;
        EXPECT_EQ(bag.m_usedSlots, 0) << name;
        EXPECT_FALSE(store.getMaterialByDataID(letter)) << name;
        EXPECT_EQ(store.getMaterialByMatrId(wood), 3) << name;
    }
}

TEST_F(Bag, RecordIsReadWholeAndThenEmptiedIntoTheStore) {
    ItemAttr worn{9, false};
    bag.addMaterial(knife, 1, &worn);
    bag.addMaterial(wood, 30, nullptr);
    bag.addMaterial(letter, 1, nullptr);  // task goods are kept too
    bag.Slots(20);
    engine::BinaryWriter w;
    bag.saveToFile(w);
    // Two ints for the record as a whole, then 12 bytes per entry for its three ints. The knife
    // adds 5 for its wear, an int and a bool, which makes 49 bytes.
    EXPECT_EQ(w.size(), 4u + 4 + (12 + 5) + 12 + 12);

    PlayerData::resetState();
    events.clear();
    engine::BinaryReader r(w.bytes());
    bag.loadFromFile(r);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(bag.Slots(), 20);
    // After reading, the letter sits among the normal goods with the rest; goods are sorted out
    // only when the bag is emptied into the store.
    EXPECT_EQ(bag.m_normalGoods.size(), 3u);
    EXPECT_TRUE(store.AllMaterals().empty());
    EXPECT_TRUE(events.empty());  // the save reader tells about the goods once the whole file is read

    PlayerData::fillBagDataToStorehouse(true);
    EXPECT_EQ(bag.m_usedSlots, 0);
    EXPECT_TRUE(bag.m_normalGoods.empty());
    // The knife still has index 0 after saving, reading and moving, so anything that refers to it
    // by index stays valid.
    auto* k = dynamic_cast<Weapon*>(store.getMaterialById(0).get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->getDurability(), 9);
    EXPECT_EQ(store.getMaterialByMatrId(wood), 30);
    EXPECT_EQ(store.getMaterialByMatrId(letter), 1);

    // One byte short: the read throws, and neither the goods read before the end nor the 20 slots
    // may remain.
    std::vector<uint8_t> shortRecord(w.bytes().begin(), w.bytes().end() - 1);
    engine::BinaryReader bad(shortRecord);
    PlayerData::resetState();
    EXPECT_THROW(bag.loadFromFile(bad), engine::ReadError);
    EXPECT_TRUE(bag.m_normalGoods.empty());
    EXPECT_EQ(bag.Slots(), 0);
}

}  // namespace
