// Runs the real program into the woods with a machete: the player walks east into the wolves'
// clearing until the Wolf there notices it, backs away west so that the Wolf chases and bites from the
// east, turns and strikes east until the Wolf falls, gathers its corpse and walks home, where the save
// holds the kill (in the counter of the main task of killing Wolves), the drops and the bites.
// Screenshots of the fight and of the corpse are drawn into the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/FileUtils.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kMachete = 33, kWolfPelt = 66, kRawMeat = 15;
constexpr int32_t kWolvesAtTheDoor = 5;  // the main task of killing three Wolves
constexpr float kStartHp = 250;

class WolfScenarioTest : public testing_support::ProgramTest {};

// A full charge of the machete towards the east.
const std::string kStrikeEast =
    "hold GameUI(Clone)/Canvas/stick_atk 1 0\n"
    "wait 1.1\n"
    "release\n"
    "wait 0.7\n";

TEST_F(WolfScenarioTest, AWolfChasesAndBitesThePlayerKillsItAndGathersItsCorpse) {
    testing_support::playerPastTheFirstTasks();  // the main task of killing Wolves is on
    testing_support::ScenarioItems items;
    ASSERT_TRUE(testing_support::storeWeapon(kMachete, 0));
    testing_support::writeSave(dir / "data" / "0");
    const std::string shots = dir.string();
    std::string strikes;
    for (int i = 0; i < 4; ++i) strikes += kStrikeEast;
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) + testing_support::kWalkIntoTheWoods +
                 "expect-active CaveOutSide(Clone)/Wolf_1\n"
                 "key Z\n"
                 "wait 0.1\n"
                 "# up the path to the wood spot, then east into the clearing: the Wolf there notices\n"
                 "stick GameUI(Clone)/Canvas/stick_move 0.916 0.401 4.4\n"
                 "stick GameUI(Clone)/Canvas/stick_move 1 0 4\n"
                 "# back away west: the Wolf chases from the east and bites\n"
                 "stick GameUI(Clone)/Canvas/stick_move -1 0 2.2\n"
                 "wait 2.5\n"
                 "screenshot " +
                 shots + "/bitten.png\n" + strikes + "screenshot " + shots + "/corpse.png\n" +
                 "expect-active GameUI(Clone)/Canvas/btn_collect\n"
                 "tap GameUI(Clone)/Canvas/btn_collect\n"
                 "wait 0.6\n"
                 "tap CollectView(Clone)/Canvas/Panel/ItemView/btn_collectAll\n"
                 "wait 0.6\n"
                 "# home: a little down, west between the trees and the dummy to the map's edge, and down\n"
                 "# along it to the way home\n"
                 "stick GameUI(Clone)/Canvas/stick_move -0.6 -0.8 0.5\n"
                 "stick GameUI(Clone)/Canvas/stick_move -1 0 8\n"
                 "stick GameUI(Clone)/Canvas/stick_move 0 -1 1.4\n"
                 "wait 0.3\n"
                 "tap GameUI(Clone)/Canvas/btn_changeMap\n"
                 "wait 4\n"
                 "expect-active CaveOut(Clone)/bench_mechanics\n",
             "--lang en --frames 5400 --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(r, dir, {"bitten.png", "corpse.png"});

    auto saved = kro::FileUtils::getFileBinaryData((dir / "data" / "0" / "gamedata.assets").string());
    ASSERT_TRUE(saved);
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(*saved, PlayerSaveFile::Clock::now(), "gamedata.assets"),
              PlayerSaveFile::Read::full);
    ASSERT_EQ(PlayerData::m_curActiveTaskFinishDic.size(), 1u);
    EXPECT_EQ(PlayerData::m_curActiveTaskFinishDic[0].m_curCount, std::vector<int32_t>{1}) << "the kill counts";
    EXPECT_LT(PlayerData::getCurHp(), kStartHp) << "the Wolf bit";
    auto& store = playerMaterialManager::Intance();
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(kWolfPelt), 1);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(kRawMeat), 2);
    PlayerData::resetState();
}

}  // namespace
