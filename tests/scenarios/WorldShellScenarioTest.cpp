// Runs the real program into the world: a new game plays the opening cinematic, which is skipped, and
// arrives on its first map with the player and the HUD; a game resumed with the cave exit open arrives
// at home, and a screenshot of each is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "support/ProgramTest.h"

namespace {

class WorldShellScenarioTest : public testing_support::ProgramTest {
protected:
    testing_support::ProgramRun play(const std::string& script, const std::string& extra = "") const {
        return ProgramTest::play(script, "--lang en --frames 1800 " + extra);
    }
};

TEST_F(WorldShellScenarioTest, ANewGameSkipsItsCinematicIntoTheTutorialMapWithThePlayerAndTheHud) {
    const std::filesystem::path shot = dir / "first-map.png";
    testing_support::ProgramRun r = play(
        "wait 3.5\n"
        "tap StartView(Clone)/Canvas/Buttons/btn_newGame\n"
        "wait 1\n"
        "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
        "wait 2\n"
        "expect-text StartCinemaView(Clone)/Canvas/caption Three weeks at sea, and the radio had been silent for nine "
        "days.\n"
        "tap StartCinemaView(Clone)/Canvas/btn_skip\n"
        "wait 1\n"
        "expect-active Tutorial(Clone)/spawn0\n"
        "expect-active role(Clone)\n"
        "expect-active GameUI(Clone)/Canvas/stick_move\n"
        "expect-text GameUI(Clone)/Canvas/headicon/txt_hp 300/300\n"
        "expect-text GameUI(Clone)/Canvas/time_panel/txt_time 05:50 AM\n"
        "stick GameUI(Clone)/Canvas/stick_move 1 0 0.3\n"
        "wait 0.5\n",
        "--screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(WorldShellScenarioTest, AGameResumedWithTheCaveExitOpenArrivesAtHome) {
    PlayerData::m_curHp = 250;
    PlayerData::m_curPower = 180;
    PlayerData::m_bagData.Slots(10);
    for (const char* m : {"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat",
                          "Prefabs/map/CaveOutSide", "Prefabs/map/CaveOut"})
        PlayerData::m_curUnlockMap.emplace_back(m);
    TimeUnit::GameTime.AllTime(2 * TimeUnit::kDaySeconds + 10 * 3600);
    const auto bytes = PlayerSaveFile::write(PlayerSaveFile::Clock::now());
    PlayerData::resetState();
    std::filesystem::create_directories(dir / "data" / "0");
    std::ofstream(dir / "data" / "0" / "gamedata.assets", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const std::filesystem::path shot = dir / "home.png";
    testing_support::ProgramRun r = play(
        "wait 3.5\n"
        "tap StartView(Clone)/Canvas/Buttons/btn_resume\n"
        "wait 1\n"
        "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
        "wait 1.5\n"
        "expect-active CaveOut(Clone)/bench_mechanics\n"
        "expect-active role(Clone)\n"
        "expect-text GameUI(Clone)/Canvas/headicon/txt_hp 250/300\n"
        "expect-text GameUI(Clone)/Canvas/time_panel/txt_day 3\n"
        "wait 1\n",
        "--screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

}  // namespace
