// Runs the real program into the prologue in English and in Chinese: a new game from the title plays its
// opening cinematic into the tutorial map, where the player wakes at its teach position by the crates, hears
// the director's words that open the attack lesson, and walks along the quay, past the hounds, to the oil
// tank. A screenshot of each stage.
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

TEST_P(PrologueScenarioTest, ANewGameWakesOnTheTutorialMapGetsTheAttackLessonAndWalksToTheOilTank) {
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
        "# the director's words by the crates open the attack lesson, with the bow in weapon slot 0\n"
        "stick GameUI(Clone)/Canvas/stick_move 1 0.5 1\n"
        "wait 0.5\n"
        "expect-active atk_teach(Clone)/Canvas/Panel/Button\n"
        "screenshot " +
        shot("attack-lesson") +
        "\n"
        "tap atk_teach(Clone)/Canvas/Panel/Button\n"
        "wait 0.5\n"
        "# the bow is in hand: a full charge looses an arrow at the first hound, south-east on the quay\n"
        "hold GameUI(Clone)/Canvas/stick_atk 1 -0.4\n"
        "wait 1.2\n"
        "release\n"
        "wait 0.3\n"
        "screenshot " +
        shot("shot") +
        "\n"
        "wait 1\n"
        "# along the quay, past the director and the hounds, to the oil tank\n"
        "stick GameUI(Clone)/Canvas/stick_move 1 0.15 6\n"
        "wait 0.3\n"
        "screenshot " +
        shot("oiltank") + "\n");
    testing_support::expectPassedWithShots(r, dir, {});
    for (const char* s : {"tutorial", "attack-lesson", "shot", "oiltank"}) EXPECT_TRUE(fs::exists(shot(s))) << s;
}

INSTANTIATE_TEST_SUITE_P(Languages, PrologueScenarioTest, ::testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
