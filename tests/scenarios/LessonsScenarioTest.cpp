// Runs the real program from saved games in which no lesson is done. At home, the storehouse's repair
// lesson points at the axe's repair button through the hole in its mask, then at the two kits, and ends
// with its tip; building the mechanics bench opens the crafting lesson's page, whose close points the
// HUD at the workbench button, whose tap opens the crafting dialog on its own lesson. The bench's build
// saved the game with the repair lesson done; a restart in Chinese shows the axe's popup without it and
// the crafting lesson, not yet done, again. Leaving home, the change-map lesson leads to the world map's
// storehouse lesson. Screenshots of every step go into the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/FileUtils.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "state/playerMaterialManager.h"
#include "support/ProgramTest.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kAxe = 36, kStone = 0, kWood = 9, kScrapMetal = 5;
constexpr int32_t kCraftingLesson = 5, kRepairLesson = 13;

const std::string kStore = "storehouse(Clone)/Canvas/";
const std::string kAxeCell = kStore + "Panel/Goods/Content/ItemRow(Clone)/cell0";
const std::string kHud = "GameUI(Clone)/Canvas/";

class LessonsScenarioTest : public testing_support::ProgramTest {
protected:
    testing_support::ScenarioItems items;

    void TearDown() override { PlayerData::resetState(); }
};

TEST_F(LessonsScenarioTest, TheRepairAndCraftingLessonsPointThroughTheHoleAndTheDoneOneStaysDone) {
    testing_support::playerPastThePrologue();
    PlayerData::m_teachedValue = {};
    PlayerData::m_curCompleteTask = {0, 1, 2, 3};  // task 3 opens the workbenches
    PlayerData::setWorkBenchLevel(ControlBench_type_mechanics, -1);
    ASSERT_NE(testing_support::storeWeapon(kAxe), nullptr);
    auto& store = playerMaterialManager::Intance();
    store.AddMaterial(kWood, 10);
    store.AddMaterial(kStone, 10);
    store.AddMaterial(kScrapMetal, 3);
    const fs::path slot = dir / "data" / "0";
    testing_support::writeSave(slot);

    const std::string shots = dir.string();
    const std::string guide = kStore + "teachPanel(Clone)/";
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) + "tap " + kHud + "btn_bag\nwait 1\ntap " + kAxeCell +
                 "\nwait 1.5\n"
                 "expect-text " +
                 guide + "textPanel/Text Equipment can be repaired here!\nscreenshot " + shots +
                 "/repair1.png\n"
                 "# the repair button, through the hole\n"
                 "tap " +
                 kStore + "detail/bg/isEquip/btn_repair\nwait 0.1\nexpect-active " + kStore +
                 "resetWeapon\nwait 1.8\nexpect-text " + guide +
                 "textPanel/Text With one of these two repair kits you can restore an item's durability here!\n"
                 "screenshot " +
                 shots + "/repair2.png\nwait 2\nexpect-active " + kStore + "repairTip\nscreenshot " + shots +
                 "/repairTip.png\ntap " + kStore + "repairTip\ntap " + kStore + "resetWeapon/box/btn_close\ntap " +
                 kStore + "Panel/btn_exit\nwait 0.5\n" + testing_support::kWalkToTheMechanicsBench + "tap " + kHud +
                 "btn_workbench\nwait 1\ntap ControlBenchBuild(Clone)/Canvas/Panel/btnMake\nwait 3\n"
                 "expect-active composeTeachView(Clone)/Canvas/Panel/pages/page0\nscreenshot " +
                 shots +
                 "/craftingPage.png\n"
                 "tap composeTeachView(Clone)/Canvas/Panel/btn_exit\n"
                 "wait 0.5\nexpect-active talkView(Clone)\ntap talkView(Clone)/Canvas/Panel\nwait 0.3\ntap "
                 "talkView(Clone)/Canvas/Panel\n"
                 "wait 1.5\nexpect-active " +
                 kHud + "teachPanel(Clone)\nscreenshot " + shots + "/workbenchLesson.png\ntap " + kHud +
                 "btn_workbench\nwait 2.5\nexpect-active CompositeView(Clone)/Canvas/teachPanel(Clone)\n"
                 "expect-active CompositeView(Clone)/Canvas/Panel/teach_Image1\nscreenshot " +
                 shots + "/craftingLesson.png\n",
             "--lang en --fixed-dt 0.05 --frames 1400 --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(r, dir,
                                           {"repair1.png", "repair2.png", "repairTip.png", "craftingPage.png",
                                            "workbenchLesson.png", "craftingLesson.png"});
    if (HasFatalFailure()) return;

    auto bytes = kro::FileUtils::getFileBinaryData((slot / "gamedata.assets").string());
    ASSERT_TRUE(bytes);
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(*bytes, PlayerSaveFile::Clock::now()), PlayerSaveFile::Read::full);
    EXPECT_TRUE(PlayerData::isTeachComplete(kRepairLesson)) << "saved with the bench's build";
    EXPECT_FALSE(PlayerData::isTeachComplete(kCraftingLesson));
    PlayerData::resetState();

    // The restart, in Chinese: the axe's popup comes without the lesson, the crafting lesson again.
    r = play(std::string(testing_support::kResumeSlot0) + "tap " + kHud + "btn_bag\nwait 1\ntap " + kAxeCell +
                 "\nwait 1.5\nexpect-active " + kStore + "detail/bg\nscreenshot " + shots + "/repairDone.png\ntap " +
                 kStore + "detail/bg/btn_close\ntap " + kStore + "Panel/btn_exit\nwait 0.5\n" +
                 testing_support::kWalkToTheMechanicsBench + "tap " + kHud +
                 "btn_workbench\nwait 2.5\nexpect-active CompositeView(Clone)/Canvas/teachPanel(Clone)\nscreenshot " +
                 shots + "/craftingLessonZh.png\n",
             "--lang zh --fixed-dt 0.05 --frames 700 --screenshot " + shots + "/endZh.png");
    testing_support::expectPassedWithShots(r, dir, {"repairDone.png", "craftingLessonZh.png"});
}

// Leaving home with no lesson done: at the cave's exit the change-map lesson points at the change-map
// button, then at the entrance switch's button for the woods; the world map's expedition page that
// follows opens the storehouse lesson.
TEST_F(LessonsScenarioTest, LeavingHomeTheChangeMapLessonLeadsToTheWorldMapsStorehouseLesson) {
    testing_support::playerPastTheFirstTasks();
    PlayerData::m_teachedValue = {};
    testing_support::writeSave(dir / "data" / "0");

    const std::string shots = dir.string();
    testing_support::ProgramRun r = play(
        std::string(testing_support::kResumeSlot0) + "stick " + kHud + "stick_move 1 0 4\nwait 1.5\nexpect-active " +
            kHud + "teachPanel(Clone)\nscreenshot " + shots + "/changeMap1.png\ntap " + kHud +
            "btn_changeMap\nwait 1.8\nexpect-active " + kHud + "entrance_switch/panel/btn_taret\nexpect-active " +
            kHud + "teachPanel(Clone)\nscreenshot " + shots + "/changeMap2.png\ntap " + kHud +
            "entrance_switch/panel/btn_taret\nwait 2\nexpect-active BigMapView(Clone)/Canvas/teachPanel(Clone)\n"
            "screenshot " +
            shots + "/worldMapLesson.png\n",
        "--lang en --fixed-dt 0.05 --frames 400 --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(r, dir, {"changeMap1.png", "changeMap2.png", "worldMapLesson.png"});
}

}  // namespace
