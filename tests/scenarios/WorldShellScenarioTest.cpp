// Runs the real program into the world: a new game plays the opening cinematic, which is skipped, and
// arrives on its first map with the player and the HUD; a game resumed with the cave exit open arrives
// at home, and a screenshot of each is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/TimeUnit.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

namespace {

// A function of the same name hides the base class's play, so both tests run with the same
// language and frame limit and pass only what differs.
class WorldShellScenarioTest : public testing_support::ProgramTest {
protected:
    // The caller's options go after the fixed ones. The language has to be English because the
    // scripts compare shown text such as "Day : 3". The call names ProgramTest explicitly, since a
    // plain play would call this function again.
    testing_support::ProgramRun play(const std::string& script, const std::string& extra = "") const {
        return ProgramTest::play(script, "--lang en --frames 1800 " + extra);
    }
};

TEST_F(WorldShellScenarioTest, ANewGameSkipsItsCinematicIntoTheTutorialMapWithThePlayerAndTheHud) {
    const std::filesystem::path shot = dir / "first-map.png";
    // The caption is checked before btn_skip is tapped, so a pass shows that the cinematic really
    // started. The map, the player and the HUD are looked for only after the skip.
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
        "expect-text GameUI(Clone)/Canvas/time_panel/txt_time 5:50 AM\n"
        "stick GameUI(Clone)/Canvas/stick_move 1 0 0.3\n"
        "wait 0.5\n",
        "--screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    // The output must also be free of error lines, and it is printed on failure so that the
    // failing script step can be found.
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(WorldShellScenarioTest, AGameResumedWithTheCaveExitOpenArrivesAtHome) {
    // The health differs from the 300/300 that a new game shows, so the later "250/300" proves
    // that the value came from the save.
    PlayerData::m_curHp = 250;
    PlayerData::m_curPower = 180;
    PlayerData::m_bagData.Slots(10);
    testing_support::unlockUpToTheCaveExit();
    // Two whole days have passed, and the HUD counts days from one, so 2 + 1 gives the expected
    // "Day : 3".
    TimeUnit::GameTime.AllTime(2 * TimeUnit::kDaySeconds + 10 * 3600);
    // The save is made from the static state set above, so each value has to be in place before
    // this call. The program then runs with the slot that kResumeSlot0 picks.
    testing_support::writeSave(dir / "data" / "0");

    const std::filesystem::path shot = dir / "home.png";
    testing_support::ProgramRun r = play(std::string(testing_support::kResumeSlot0) +
                                             "expect-active CaveOut(Clone)/bench_mechanics\n"
                                             "expect-active role(Clone)\n"
                                             "expect-text GameUI(Clone)/Canvas/headicon/txt_hp 250/300\n"
                                             "expect-text GameUI(Clone)/Canvas/time_panel/txt_day Day : 3\n"
                                             "wait 1\n",
                                         "--screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

}  // namespace
