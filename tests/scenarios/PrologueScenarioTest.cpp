// Runs the real program into the prologue in English and in Chinese: a new game from the title plays its
// opening cinematic into the tutorial map, where the player wakes at its teach position by the crates and
// walks along the quay, past the director and the hounds, to the oil tank. A screenshot of each stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenarios/ScenarioSave.h"
#include "support/ProgramTest.h"

namespace {

namespace fs = std::filesystem;

class PrologueScenarioTest : public testing_support::ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string lang() const { return GetParam(); }
    std::string shot(const char* name) const { return (dir / (std::string(name) + "-" + lang() + ".png")).string(); }
    testing_support::ProgramRun play(const std::string& script) const {
        return ProgramTest::play(script, "--lang " + lang() + " --frames 3600 --screenshot " + shot("end"));
    }
};

TEST_P(PrologueScenarioTest, ANewGameWakesOnTheTutorialMapAndWalksToTheOilTank) {
    const auto r = play(
        "wait 3.5\n"
        "tap StartView(Clone)/Canvas/Buttons/btn_newGame\n"
        "wait 1\n"
        "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
        "wait 2\n"
        "tap StartCinemaView(Clone)/Canvas/btn_skip\n"
        "wait 1.5\n"
        "expect-active Tutorial(Clone)/director\n"
        "expect-active Tutorial(Clone)/lights\n"
        "screenshot " +
        shot("tutorial") +
        "\n"
        "# along the quay, past the director and the hounds, to the oil tank\n"
        "stick GameUI(Clone)/Canvas/stick_move 0 1 1\n"
        "stick GameUI(Clone)/Canvas/stick_move 1 0 6\n"
        "wait 0.3\n"
        "screenshot " +
        shot("oiltank") + "\n");
    testing_support::expectPassedWithShots(r, dir, {});
    for (const char* s : {"tutorial", "oiltank"}) EXPECT_TRUE(fs::exists(shot(s))) << s;
}

INSTANTIATE_TEST_SUITE_P(Languages, PrologueScenarioTest, ::testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
