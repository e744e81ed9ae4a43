// Runs the real program with a saved game that owns weapons, arrows, wood and a task good: at home the
// HUD's bag button opens the storehouse on its weapons page, whose tabs switch pages and whose cells open
// the item detail popup; out in the woods the same button opens the bag, with the task good on its
// mission page. Screenshots of both dialogs and of a popup go into the test's folder.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "support/ProgramTest.h"

namespace {

constexpr int32_t kAxe = 36, kMachete = 33, kArrow = 40, kWood = 9, kRadioParts = 168;

class BagScenarioTest : public testing_support::ProgramTest {
protected:
    // A saved game at home past the first lessons: the axe worn in the first weapon slot, a machete and
    // 30 arrows in the store, 4 wood and the radio parts (a task good), and a bag of 10 slots.
    void saveGame() const {
        testing_support::ScenarioItems items;
        testing_support::playerPastTheFirstTasks();
        ASSERT_NE(testing_support::storeWeapon(kAxe, 0), nullptr);
        auto& store = playerMaterialManager::Intance();
        store.AddMaterial(kMachete, 1);
        store.AddMaterial(kArrow, 30);
        store.AddMaterial(kWood, 4);
        store.AddMaterial(kRadioParts, 1);
        testing_support::writeSave(dir / "data" / "0");
    }
};

TEST_F(BagScenarioTest, TheBagButtonOpensTheStorehouseAtHomeAndTheBagInTheWoods) {
    saveGame();
    const std::string shots = dir.string();
    const std::string store = "storehouse(Clone)/Canvas/";
    const std::string bag = "bag(Clone)/Canvas/";
    const std::string storeRow = store + "Panel/Goods/Content/ItemRow(Clone)/";
    const std::string bagRow = bag + "Panel/Goods/Content/ItemRow(Clone)/";
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) +
                 "tap GameUI(Clone)/Canvas/btn_bag\n"
                 "wait 1\n"
                 "# the weapons page: the machete and the arrows; the worn axe counts without a cell and the task good "
                 "not at all\n"
                 "expect-text " +
                 store +
                 "Panel/count (36)\n"
                 "expect-text " +
                 storeRow +
                 "cell0/name Machete\n"
                 "expect-text " +
                 storeRow +
                 "cell1/Text 30\n"
                 "screenshot " +
                 shots +
                 "/storehouse.png\n"
                 "tap " +
                 storeRow +
                 "cell0\n"
                 "wait 0.6\n"
                 "expect-text " +
                 store +
                 "detail/bg/name Machete\n"
                 "expect-active " +
                 store +
                 "detail/bg/btn_equip\n"
                 "expect-text " +
                 store +
                 "detail/bg/naijiu/Text :300/300\n"
                 "screenshot " +
                 shots +
                 "/detail.png\n"
                 "tap " +
                 store +
                 "detail/bg/btn_close\n"
                 "tap " +
                 store +
                 "Panel/page_qt\n"
                 "wait 0.2\n"
                 "expect-text " +
                 storeRow +
                 "cell0/name Wood\n"
                 "expect-text " +
                 storeRow +
                 "cell0/Text 4\n"
                 "tap " +
                 store +
                 "Panel/btn_exit\n"
                 "wait 0.5\n"
                 "# out through the cave's exit into the woods, where the bag button opens the bag\n"
                 "stick GameUI(Clone)/Canvas/stick_move 1 0 4\n"
                 "wait 0.2\n" +
                 std::string(testing_support::kLeaveHomeForTheWoods) +
                 "wait 2.5\n"
                 "expect-active CaveOutSide(Clone)/way_home\n"
                 "tap GameUI(Clone)/Canvas/btn_bag\n"
                 "wait 1\n"
                 "expect-text " +
                 bag +
                 "Panel/slots/Text 0/10\n"
                 "tap " +
                 bag +
                 "Panel/btn_task\n"
                 "wait 0.2\n"
                 "expect-text " +
                 bag +
                 "Panel/slots/Text 1/10\n"
                 "expect-text " +
                 bagRow +
                 "cell0/name Radio Parts\n"
                 "tap " +
                 bagRow +
                 "cell0\n"
                 "wait 0.6\n"
                 "expect-text " +
                 bag +
                 "detail/bg/name Radio Parts\n"
                 "screenshot " +
                 shots + "/bag.png\n" + testing_support::closeInventorySteps(bag),
             "--lang en --frames 2400 --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(r, dir, {"storehouse.png", "detail.png", "bag.png"});
}

}  // namespace
