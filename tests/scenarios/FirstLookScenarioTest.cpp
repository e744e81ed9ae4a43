// What a new player sees, in the real program: the opening cinematic draws its storm at sea with the
// game's name in the player's language; at home the clock reads as the language does, Hank's label
// stands upright over him as he turns to the player and the options dialog names the controls; in
// the woods the rain falls with no word over the map. Screenshots go into the test's folder
// (ASHVALE_KEEP_TEST_FILES=1 keeps them).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/TimeUnit.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

namespace {

class FirstLookScenarioTest : public testing_support::ProgramTest {
protected:
    // A game past the first tasks at home, at 13:20 of day 2.
    void saveGameAtHome() const {
        testing_support::playerPastTheFirstTasks();
        TimeUnit::GameTime.AllTime(TimeUnit::kDaySeconds + 13 * 3600 + 20 * 60);
        testing_support::writeSave(dir / "data" / "0");
    }
    static void expectNoMissingArt(const testing_support::ProgramRun& r) {
        EXPECT_EQ(r.output.find("has no image"), std::string::npos) << r.output;
    }
};

TEST_F(FirstLookScenarioTest, TheOpeningCinematicDrawsItsStormUnderTheTitleOfTheLanguage) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        std::filesystem::remove_all(dir / "data");
        const std::string shot = "opening_" + std::string(lang) + ".png";
        const testing_support::ProgramRun r = play(
            "wait 3.5\n"
            "tap StartView(Clone)/Canvas/Buttons/btn_newGame\n"
            "wait 1\n"
            "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
            "wait 8.3\n"
            "expect-active StartCinemaView(Clone)/cinemaCamera\n"
            "expect-active StartCinemaView(Clone)/Canvas/title\n"
            "screenshot " +
                (dir / shot).string() + "\n",
            std::string("--lang ") + lang + " --fixed-dt 0.05 --frames 600 --screenshot " + (dir / "end.png").string());
        testing_support::expectPassedWithShots(r, dir, {shot.c_str()});
        expectNoMissingArt(r);
    }
}

TEST_F(FirstLookScenarioTest, AtHomeTheClockHanksLabelAndTheOptionsHelpReadRight) {
    saveGameAtHome();
    const std::string shots = dir.string();
    const testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) +
                 "expect-text GameUI(Clone)/Canvas/time_panel/txt_time 1:20 PM\n"
                 "expect-active CaveOut(Clone)/Hank/name\n"
                 "screenshot " +
                 shots +
                 "/home.png\n"
                 "# Hank stands south-east of the spawn point: he turns to the player who walks up\n"
                 "stick GameUI(Clone)/Canvas/stick_move 0.91 -0.41 0.95\n"
                 "wait 0.1\n"
                 "screenshot " +
                 shots +
                 "/hank_turning.png\n"
                 "wait 0.4\n"
                 "screenshot " +
                 shots +
                 "/hank.png\n"
                 "tap GameUI(Clone)/Canvas/btn_option\n"
                 "wait 0.8\n"
                 "expect-active OptionView(Clone)/Canvas/Panel/Help\n"
                 "screenshot " +
                 shots +
                 "/options.png\n"
                 "key Escape\n"
                 "wait 0.3\n"
                 "expect-active GameUI(Clone)/Canvas/btn_option\n"
                 "screenshot " +
                 shots + "/after_esc.png\n",
             "--lang en --fixed-dt 0.05 --frames 600 --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(
        r, dir, {"home.png", "hank_turning.png", "hank.png", "options.png", "after_esc.png"});
    expectNoMissingArt(r);
}

// With the game's dice seeded, the rain falls a minute or so after the player reaches the woods: its drops
// splash around him and nothing is written over the map.
TEST_F(FirstLookScenarioTest, RainInTheWoodsFallsWithoutWords) {
    saveGameAtHome();
    const std::string shots = dir.string();
    const testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) + testing_support::kWalkIntoTheWoods +
                 "wait 60\n"
                 "screenshot " +
                 shots + "/rain.png\n",
             "--lang en --fixed-dt 0.05 --frames 3000 --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(r, dir, {"rain.png"});
    expectNoMissingArt(r);
}

}  // namespace
