// What a craft, a bench build and a timed job take from the home store and give back: usable units
// (worn pieces are never a cost), recipes refused whole, the bench levels with their costs, and the
// production slot's queue, advance, collect and cancel.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "state/PlayerData.h"
#include "state/ProductionSlot.h"
#include "state/StateTest.h"
#include "state/Weapon.h"
#include "support/CaseName.h"
#include "support/TestRecipes.h"

namespace {

using kro::Common::GameData;
using kro::Common::MaterialData;

// The tests here pay from the home store and look at what is left in it. The recipes are added to
// the shared game data by the constructor, so a definition can be looked up by its id as usual.
class Crafting : public testing_support::StateTest {
protected:
    // Recipes of this fixture, beside state_items.xml: a stew cooked from 2 wood and 1 stone in 10
    // minutes yielding 2, a mechanics part made from 3 wood in 5 minutes, and a sling made at once from
    // a knife and 2 wood.
    static constexpr int32_t stew = 90, part = 91, sling = 92;

    Crafting() {
        add(stew, ControlBench_type_cooking, 10, {{wood, 2}, {stone, 1}}, 2);
        add(part, ControlBench_type_mechanics, 5, {{wood, 3}}, 1);
        // A make time of -1 marks a recipe that is made at once and never enters a production
        // slot.
        add(sling, ControlBench_type_mechanics, -1, {{knife, 1}, {wood, 2}}, 1);
    }

    // Returns the definition just added, so a test can hand it straight to queue() or ask for its
    // id.
    static MaterialData& add(int32_t id, int32_t bench, int32_t makeTime,
                             std::vector<std::pair<int32_t, int32_t>> needs, int32_t yield) {
        return testing_support::addRecipe(id, kro::material_type::material_type_base, bench, makeTime, needs, yield);
    }
    // Counts all units at home, worn ones included; getUsableNum() is the figure that matters for
    // paying.
    int32_t num(int32_t id) const { return store.getMaterialNumByMaterialDataIdx(id); }
    // A slot object is a view on the job kept in PlayerData, not the job itself. Calling this
    // again therefore shows what an earlier slot object changed.
    static ProductionSlot stove() { return *ProductionSlot::of(ControlBench_type_cooking); }
};

TEST_F(Crafting, WornPiecesAreNeverACostAndFreeOnesAreTakenFirst) {
    store.AddMaterial(knife, 3);  // indexes 0, 1, 2
    store.AddMaterial(wood, 10);
    // Knife 0 is armed by the player and knife 2 is marked as used below, so of three knives only
    // number 1 can be paid with.
    PlayerData::setUsedWeapon(0, 0, false);
    ItemAttr::of(*store.getMaterialById(2))->m_isUsed = true;  // a teammate holds it
    EXPECT_EQ(num(knife), 3);
    EXPECT_EQ(store.getUsableNum(knife), 1);

    EXPECT_TRUE(store.CanCompositeMaterial(sling, 1));
    // Two slings would need two free knives. Wood is not the obstacle: 4 are needed and 10 are
    // there.
    EXPECT_FALSE(store.CanCompositeMaterial(sling, 2));
    EXPECT_FALSE(store.CompositeMaterial(sling, 2, true));
    EXPECT_EQ(num(wood), 10) << "a refused craft takes nothing";
    EXPECT_TRUE(store.CompositeMaterial(sling, 1, true));
    EXPECT_EQ(store.getMaterialById(1), nullptr) << "the free knife went into the sling";
    EXPECT_NE(store.getMaterialById(0), nullptr);
    EXPECT_NE(store.getMaterialById(2), nullptr);
    EXPECT_EQ(PlayerData::getUsedWeapon(0), 0);
    EXPECT_EQ(num(wood), 8);
    EXPECT_EQ(num(sling), 1);

    // A list naming one definition twice must be covered by the sum.
    EXPECT_FALSE(store.useMaterials({{wood, 5}, {wood, 5}}));
    EXPECT_EQ(num(wood), 8);
    // 5 + 5 was refused although 8 covers each entry alone; 4 + 4 matches the stock exactly and
    // empties it.
    EXPECT_TRUE(store.useMaterials({{wood, 4}, {wood, 4}}));
    EXPECT_EQ(num(wood), 0);
    EXPECT_FALSE(store.CompositeMaterial(plank, 0, true)) << "an amount below 1 makes nothing";
}

TEST_F(Crafting, ABenchClimbsToTheTopPayingEachLevelOnce) {
    ControlBench bench;
    bench.m_workBench = ControlBench_type_mechanics;
    for (int32_t cost : {1, 2, 3}) {
        WorkBenchUpgrade level;
        // The two lists run in parallel: the amount at a position belongs to the material at the
        // same position. The three levels cost 1, 2 and 3 wood and one stone each.
        level.m_materiaIdx = {wood, stone};
        level.m_materiaNum = {cost, 1};
        bench.m_upgradeData.push_back(level);
    }
    // Replaces the whole table with this one bench, so any other bench type has no data. The table
    // holds copies, which is why the checks compare with addresses inside it.
    GameData::m_controlBnechData.m_benches = {bench};
    store.AddMaterial(wood, 5);
    store.AddMaterial(stone, 2);
    // -1 means not built yet, so the next entry is the one at position 0 and the first build leads
    // to level 0.
    PlayerData::setWorkBenchLevel(ControlBench_type_mechanics, -1);

    EXPECT_EQ(PlayerData::nextWorkBenchEntry(ControlBench_type_mechanics),
              &GameData::m_controlBnechData.m_benches[0].m_upgradeData[0]);
    EXPECT_TRUE(PlayerData::buildWorkBench(ControlBench_type_mechanics));  // 1 wood, 1 stone
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_mechanics), 0);
    EXPECT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 2), 1);
    EXPECT_TRUE(PlayerData::buildWorkBench(ControlBench_type_mechanics));  // 2 wood, 1 stone
    // From 5 wood and 2 stone the two builds took 1 + 2 wood and both stones. The refusal leaves
    // the remaining 2 wood untouched.
    EXPECT_FALSE(PlayerData::buildWorkBench(ControlBench_type_mechanics)) << "no stone left for level 2";
    EXPECT_EQ(num(wood), 2);
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_mechanics), 1);

    store.AddMaterial(wood, 10);
    store.AddMaterial(stone, 10);
    EXPECT_TRUE(PlayerData::buildWorkBench(ControlBench_type_mechanics));
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_mechanics), 2);
    // At the top the last entry is still returned, so a null result means a bench without data,
    // not a finished one. The last build took 3 of 12 wood.
    EXPECT_EQ(PlayerData::nextWorkBenchEntry(ControlBench_type_mechanics),
              &GameData::m_controlBnechData.m_benches[0].m_upgradeData[2]);
    EXPECT_FALSE(PlayerData::buildWorkBench(ControlBench_type_mechanics)) << "the top level is the last";
    EXPECT_EQ(num(wood), 9);
    EXPECT_EQ(PlayerData::nextWorkBenchEntry(ControlBench_type_sewing), nullptr) << "no data for that bench";
}

TEST_F(Crafting, QueueingTakesTheIngredientsAtOnceAndOnlyTheRunningItemMayJoin) {
    store.AddMaterial(wood, 20);
    store.AddMaterial(stone, 5);
    // A reference into the game data; the slot takes its recipe from there, and forRecipe() picks
    // the slot by the recipe's bench.
    const auto& stewData = *GameData::m_materialData.at(stew);
    ASSERT_TRUE(ProductionSlot::forRecipe(stewData));
    EXPECT_EQ(ProductionSlot::forRecipe(stewData)->bench(), ControlBench_type_cooking);
    EXPECT_EQ(ProductionSlot::forRecipe(*GameData::m_materialData.at(part))->bench(), ControlBench_type_mechanics);
    EXPECT_FALSE(ProductionSlot::forRecipe(*GameData::m_materialData.at(sling))) << "made at once";
    EXPECT_FALSE(ProductionSlot::of(ControlBench_type_sewing));

    ProductionSlot slot = stove();
    EXPECT_TRUE(slot.idle());
    // Three units cost 6 wood and 3 stone right away, while the stews appear in the store only on
    // collecting. Ten minutes give a unit time of 600 seconds.
    ASSERT_TRUE(slot.queue(stewData, 3, 1000));
    EXPECT_EQ(slot.itemId(), stew);
    EXPECT_EQ(slot.ordered(), 3);
    EXPECT_EQ(slot.finished(), 0);
    EXPECT_EQ(slot.unitSeconds(), 600);
    EXPECT_EQ(slot.start(), 1000);
    EXPECT_EQ(num(wood), 14);
    EXPECT_EQ(num(stone), 2);
    EXPECT_EQ(num(stew), 0);

    // The same item may join a running job. Keeping the start at 1000 preserves the 300 seconds
    // already spent on the first unit.
    EXPECT_TRUE(slot.queue(stewData, 2, 1300));
    EXPECT_EQ(slot.ordered(), 5);
    EXPECT_EQ(slot.start(), 1000) << "units joining a running job keep its start";
    EXPECT_FALSE(slot.queue(stewData, 3, 1300)) << "only 2 stone left";
    EXPECT_EQ(num(wood), 10);

    // Another recipe for the same bench with enough wood in store, so the refusal comes from the
    // occupied slot alone.
    auto& other = add(93, ControlBench_type_cooking, 2, {{wood, 1}}, 1);
    EXPECT_TRUE(slot.blocks(other.m_Id));
    EXPECT_FALSE(slot.queue(other, 1, 1300));
    EXPECT_EQ(num(wood), 10);
    EXPECT_FALSE(ProductionSlot::of(ControlBench_type_mechanics)->queue(stewData, 1, 1300)) << "not its slot";
}

TEST_F(Crafting, AMakeTimeBelowOneMinuteIsRefused) {
    store.AddMaterial(wood, 20);
    // A unit time of zero or less would give no sensible number of finished units, so such a
    // recipe is stopped before anything is taken. The log names the item.
    for (int32_t minutes : {0, -5}) {
        auto& bad = add(94, ControlBench_type_cooking, minutes, {{wood, 1}}, 1);
        engine::log::Capture cap;
        EXPECT_FALSE(stove().queue(bad, 1, 0)) << minutes;
        EXPECT_TRUE(cap.has(engine::log::Level::error, {"item 94", "one minute"}));
    }
    EXPECT_TRUE(stove().idle());
    EXPECT_EQ(num(wood), 20);
}

// All times are in seconds. now is the clock passed to advance(); the last two fields are the
// state expected afterwards.
struct AdvanceCase {
    const char* name;
    int32_t ordered, finished, start, now;
    int32_t finishedAfter, startAfter;
};

class AdvanceRule : public Crafting, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AdvanceRule, WholeUnitsFinishAndTheRestOfTheTimeIsKept) {
    const AdvanceCase& c = GetParam();
    // The job is written straight into the player state, because queue() alone cannot produce one
    // that already has finished units. One unit takes 600 seconds.
    PlayerData::m_foodId_zaotai = stew;
    PlayerData::m_curMakeFoodTime_zaotai = 600;
    PlayerData::m_mainFoodNum_zaotai = c.ordered;
    PlayerData::m_finFoodNum_zaotai = c.finished;
    PlayerData::m_lastFinTime_zaotai = c.start;
    stove().advance(c.now);
    EXPECT_EQ(stove().finished(), c.finishedAfter);
    EXPECT_EQ(stove().start(), c.startAfter);
}

// From 1000 to 2260 are 1260 seconds: two units of 600, so finished goes from 1 to 3 and the start
// to 2200, keeping 60 seconds. With 8000 seconds for two remaining units, both finish and the
// start jumps to now, so no time is saved up for later units. A clock behind the start changes
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, AdvanceRule,
                         ::testing::Values(AdvanceCase{"NotYetAUnit", 4, 0, 1000, 1599, 0, 1000},
                                           AdvanceCase{"TwoUnitsAndSixtySecondsOver", 5, 1, 1000, 2260, 3, 2200},
                                           AdvanceCase{"MoreTimeThanUnitsLeft", 3, 1, 1000, 9000, 3, 9000},
                                           AdvanceCase{"DoneJobFollowsTheClock", 2, 2, 1000, 1700, 2, 1700},
                                           AdvanceCase{"ClockBeforeTheStart", 2, 0, 5000, 1000, 0, 5000},
                                           AdvanceCase{"RestOfFiveHours", 8, 0, 0, 18000, 8, 18000}),
                         testing_support::caseName);

TEST_F(Crafting, AnIdleOrBrokenSlotDoesNotAdvance) {
    stove().advance(100000);
    EXPECT_TRUE(stove().idle());
    PlayerData::m_foodId_zaotai = stew;  // a damaged save: no unit time
    // A unit time of zero cannot be used to divide the elapsed time, so the job stands still. It
    // can still be cancelled, which frees the slot.
    PlayerData::m_curMakeFoodTime_zaotai = 0;
    PlayerData::m_mainFoodNum_zaotai = 2;
    PlayerData::m_finFoodNum_zaotai = 0;
    PlayerData::m_lastFinTime_zaotai = 0;
    stove().advance(100000);
    EXPECT_EQ(stove().finished(), 0);
    EXPECT_TRUE(stove().cancel());
    EXPECT_TRUE(stove().idle());
}

TEST_F(Crafting, CollectingGivesTheYieldOfEachFinishedUnit) {
    store.AddMaterial(wood, 10);
    store.AddMaterial(stone, 5);
    ProductionSlot slot = stove();
    ASSERT_TRUE(slot.queue(*GameData::m_materialData.at(stew), 5, 0));
    EXPECT_EQ(slot.collect(), 0) << "nothing finished yet";
    // Two units end at 1200, and each yields 2 stews, hence 4. The three units left need 1800
    // seconds, of which 100 have passed.
    slot.advance(1300);  // 2 units, 100 s into the third
    EXPECT_EQ(slot.collect(), 4);
    EXPECT_EQ(num(stew), 4);
    EXPECT_EQ(slot.ordered(), 3);
    EXPECT_EQ(slot.finished(), 0);
    EXPECT_EQ(slot.start(), 1200) << "the unit in progress keeps its start";
    EXPECT_EQ(slot.secondsLeft(1300), 3 * 600 - 100);

    // From 1200 to 3000 is just enough for the last three units. Collecting them empties the slot
    // and sets its start back to -1.
    slot.advance(3000);
    EXPECT_TRUE(slot.done());
    EXPECT_EQ(slot.collect(), 6);
    EXPECT_TRUE(slot.idle());
    EXPECT_EQ(slot.ordered(), 0);
    EXPECT_EQ(slot.start(), -1);
    EXPECT_EQ(num(stew), 10);
}

TEST_F(Crafting, CancellingReturnsTheFinishedProductsAndTheIngredientsOfTheRest) {
    store.AddMaterial(wood, 8);
    store.AddMaterial(stone, 4);
    ProductionSlot slot = stove();
    ASSERT_TRUE(slot.queue(*GameData::m_materialData.at(stew), 4, 0));
    // One unit is finished after 600 seconds and the second is 100 seconds under way. An
    // unfinished unit counts as not made, so three units still tie up 6 wood and 3 stone.
    slot.advance(700);
    ASSERT_EQ(slot.finished(), 1);
    EXPECT_EQ(slot.tiedUp(), (playerMaterialManager::Costs{{wood, 6}, {stone, 3}}));

    // The finished unit comes back as its yield of 2 stews, the other three as ingredients. All 8
    // wood were spent on queueing, so the 6 in store are the refund.
    auto refund = slot.cancel();
    ASSERT_TRUE(refund);
    EXPECT_EQ(refund->product, stew);
    EXPECT_EQ(refund->products, 2);
    EXPECT_EQ(refund->ingredients, (playerMaterialManager::Costs{{wood, 6}, {stone, 3}}));
    EXPECT_EQ(num(stew), 2);
    EXPECT_EQ(num(wood), 6);
    EXPECT_EQ(num(stone), 3);
    EXPECT_TRUE(slot.idle());
    EXPECT_EQ(slot.finished(), 0);
    EXPECT_FALSE(slot.cancel()) << "an idle slot has nothing to give back";

    // A blueprint is needed for the job but never taken, so nothing of it comes back.
    store.AddMaterial(spearPlan, 1);
    store.AddMaterial(wood, 3);
    // Wood stands at 6 + 3 = 9; the job takes one and cancelling returns it. The blueprint count
    // must stay at 1 throughout, neither taken nor doubled by the refund.
    add(95, ControlBench_type_cooking, 1, {{spearPlan, 1}, {wood, 1}}, 1);
    ASSERT_TRUE(slot.queue(*GameData::m_materialData.at(95), 1, 0));
    EXPECT_EQ(num(spearPlan), 1);
    slot.cancel();
    EXPECT_EQ(num(spearPlan), 1);
    EXPECT_EQ(num(wood), 9);
}

}  // namespace
