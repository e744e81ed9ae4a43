// Runs the real program at home: the player walks up to the mechanics bench, which is not built yet,
// builds it from the HUD's workbench button, opens it again, starts an iron ingot on the bench's timer
// and collects it two game minutes later, then looks the ingot up from the nails' recipe and makes nails
// from it at once. The slot's save is read back, and a screenshot of each dialog is drawn into the test's
// folder.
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

// Items of assets/xmlData/materials_en.xml.
constexpr int32_t stone = 0, wood = 9, scrapMetal = 5, ironIngot = 10, nails = 11;

class CraftScenarioTest : public testing_support::ProgramTest {
protected:
    testing_support::ScenarioItems items;  // for the whole test: the save is read back at its end

    void TearDown() override { PlayerData::resetState(); }
};

TEST_F(CraftScenarioTest, BuildTheMechanicsBenchThenMakeAnIngotOnItsTimerAndNailsAtOnce) {
    testing_support::playerPastThePrologue();
    PlayerData::m_curCompleteTask = {0, 1, 2, 3};  // task 3 opens the workbenches
    PlayerData::setWorkBenchLevel(ControlBench_type_mechanics, -1);
    auto& store = playerMaterialManager::Intance();
    store.AddMaterial(wood, 10);
    store.AddMaterial(stone, 10);
    store.AddMaterial(scrapMetal, 3);
    const fs::path slot = dir / "data" / "0";
    testing_support::writeSave(slot);

    const std::string shots = dir.string();
    const std::string view = "CompositeView(Clone)/Canvas/";
    const std::string panel = view + "Panel/";
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) + "expect-active CaveOut(Clone)/bench_mechanics\n" +
                 testing_support::kWalkToTheMechanicsBench +
                 "expect-active GameUI(Clone)/Canvas/btn_workbench\n"
                 "tap GameUI(Clone)/Canvas/btn_workbench\n"
                 "wait 1\n"
                 "expect-text ControlBenchBuild(Clone)/Canvas/Panel/Name Mechanics Bench Lv.1\n"
                 "expect-text ControlBenchBuild(Clone)/Canvas/Panel/Costs/BenchCostCell(Clone)/Text2 /10\n"
                 "screenshot " +
                 shots +
                 "/build.png\n"
                 "tap ControlBenchBuild(Clone)/Canvas/Panel/btnMake\n"
                 "wait 2.6\n"
                 "expect-text GameUI(Clone)/Canvas/toastText Construction complete：Mechanics Bench Lv.1\n"
                 "# built: the bench's lesson page first, then the same button opens its recipes, an iron ingot "
                 "first\n"
                 "tap composeTeachView(Clone)/Canvas/Panel/btn_exit\n"
                 "# Hank's talk about the bench's timers, two lines\n"
                 "wait 0.5\nexpect-active talkView(Clone)\ntap talkView(Clone)/Canvas/Panel\nwait 0.3\ntap "
                 "talkView(Clone)/Canvas/Panel\n"
                 "wait 0.5\n"
                 "tap GameUI(Clone)/Canvas/btn_workbench\n"
                 "wait 1\n"
                 "expect-text " +
                 panel +
                 "Detail/detailName Iron Ingot\n"
                 "tap " +
                 panel +
                 "Need/Button/btnMake\n"
                 "wait 0.5\n"
                 "expect-text " +
                 panel +
                 "MakePanel/Product/main 1\n"
                 "expect-text " +
                 panel +
                 "MakePanel/Mat/c0/num 3\n"
                 "screenshot " +
                 shots +
                 "/job.png\n"
                 "# two game minutes are two seconds\n"
                 "wait 2.5\n"
                 "expect-active " +
                 panel +
                 "MakePanel/finishTip\n"
                 "tap " +
                 panel +
                 "MakePanel/btnGet\n"
                 "wait 0.3\n"
                 "expect-text " +
                 view +
                 "toastText Iron Ingot x1\n"
                 "tap " +
                 panel +
                 "Grid/View/Content/ComposGroup(Clone)/ComposRow(Clone)/cell1\n"
                 "wait 0.3\n"
                 "expect-text " +
                 panel +
                 "Detail/detailName Nails\n"
                 "expect-text " +
                 panel +
                 "Need/Button/txtNum 10\n"
                 "# the ingot's cell describes it\n"
                 "tap " +
                 panel +
                 "Need/Row0/c1\n"
                 "wait 0.8\n"
                 "expect-text itemDesView(Clone)/Canvas/Panel/normal/name Iron Ingot\n"
                 "screenshot " +
                 shots +
                 "/ingredient.png\n"
                 "tap itemDesView(Clone)/Canvas/Panel/btn_exit\n"
                 "wait 0.5\n"
                 "tap " +
                 panel +
                 "Need/Button/btnMake\n"
                 "wait 2.6\n"
                 "expect-text " +
                 view +
                 "toastText Crafting Succeed：Nails x1\n"
                 "screenshot " +
                 shots +
                 "/crafted.png\n"
                 "tap " +
                 panel +
                 "Close\n"
                 "wait 0.5\n",
             "--lang en --fixed-dt 0.05 --frames 2400 --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(r, dir, {"build.png", "job.png", "ingredient.png", "crafted.png"});
    if (HasFatalFailure()) return;

    // The last make saved the game: the bench built, the ingot made into nails, the materials spent.
    auto bytes = kro::FileUtils::getFileBinaryData((slot / "gamedata.assets").string());
    ASSERT_TRUE(bytes);
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(*bytes, PlayerSaveFile::Clock::now()), PlayerSaveFile::Read::full);
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_mechanics), 0);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(nails), 10);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(ironIngot), 0);
    for (int32_t spent : {wood, stone, scrapMetal}) EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(spent), 0) << spent;
    EXPECT_EQ(PlayerData::m_foodId_gongzuo, -1) << "the bench's slot is idle again";
}

}  // namespace
