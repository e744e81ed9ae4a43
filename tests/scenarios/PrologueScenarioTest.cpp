// Runs the real program through the prologue in English and in Chinese: a new game from the title plays its
// opening cinematic into the tutorial map, where the player wakes at its teach position by the crates, hears
// the director's words that open the attack lesson, shoots towards the first hound, dodges the director's swing and
// is shown the food, shoots the hounds on the quay (the durability lesson), is sent to the boat
// (task 112) and walks past the oil tank to the pier; the ship cinematic leads onto the boat, whose scene
// hands out task 111; the captain's talk (cinema 196) leads into the second ship cinematic and the landing
// on Seaside_01. A screenshot of each stage. Then games closed on the tutorial map, on the boat and after
// it resume where the prologue's unlocked maps say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenarios/ScenarioSave.h"
#include "support/ProgramTest.h"

namespace {

namespace fs = std::filesystem;

class PrologueScenarioTest : public testing_support::ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string lang() const { return GetParam(); }
    std::string shot(const char* name) const { return (dir / (std::string(name) + "-" + lang() + ".png")).string(); }
    testing_support::ProgramRun play(const std::string& script, int frames = 3600) const {
        return ProgramTest::play(
            script, "--lang " + lang() + " --frames " + std::to_string(frames) + " --screenshot " + shot("end"));
    }
};

// From the title through a new game in slot 0 and the skipped opening cinematic onto the tutorial map.
constexpr const char* kNewGameOnTheTutorialMap =
    "wait 3.5\n"
    "tap StartView(Clone)/Canvas/Buttons/btn_newGame\n"
    "wait 1\n"
    "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
    "wait 2\n"
    "tap StartCinemaView(Clone)/Canvas/btn_skip\n"
    "wait 1.5\n";

TEST_P(PrologueScenarioTest, ANewGameWakesOnTheTutorialMapGetsTheAttackLessonAndWalksToTheOilTank) {
    const auto r =
        play(std::string(kNewGameOnTheTutorialMap) +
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

// A full charge of the bow towards the east, along the quay.
const std::string kShootEast =
    "hold GameUI(Clone)/Canvas/stick_atk 1 0\n"
    "wait 1.2\n"
    "release\n"
    "wait 0.4\n";

TEST_P(PrologueScenarioTest, ANewGamePlaysThePrologueThroughToTheLanding) {
    std::string script =
        std::string(kNewGameOnTheTutorialMap) +
        "stick GameUI(Clone)/Canvas/stick_move 1 0.5 1\n"
        "wait 0.5\n"
        "tap atk_teach(Clone)/Canvas/Panel/Button\n"
        "wait 0.5\n"
        "# the first hound stands east on the quay; hit, it runs at the player along the line of fire\n";
    for (int i = 0; i < 3; ++i) script += kShootEast;
    script += "wait 1\nscreenshot " + shot("first-hound") +
              "\n"
              "stick GameUI(Clone)/Canvas/stick_move 1 0 1.5\n"
              "# walking past the director: he swings at the player\n"
              "wait 0.4\n"
              "screenshot " +
              shot("swing") +
              "\n"
              "# the swing missed: the food lesson shows the director, then the food\n"
              "wait 4.2\n"
              "expect-active Tutorial(Clone)/food\n"
              "screenshot " +
              shot("food-lesson") +
              "\n"
              "wait 5\n";
    script += kShootEast + kShootEast;
    script += "# the second wound of a hound: the durability lesson points at the bow's slot\nscreenshot " +
              shot("durability") + "\n" + kShootEast;
    script +=
        "wait 1\n"
        "# both hounds dead: the way to the boat opens, task 112 is handed out and the arrow shows the pier\n"
        "expect-active Tutorial(Clone)/to_the_boat\n"
        "expect-active Tutorial(Clone)/arrow\n"
        "stick GameUI(Clone)/Canvas/stick_move 1 0.13 4\n"
        "wait 0.2\n"
        "screenshot " +
        shot("oil-tank") +
        "\n"
        "stick GameUI(Clone)/Canvas/stick_move 1 0.13 2\n"
        "# task 112 handed in at the pier: the camera shakes and the ship cinematic starts\n"
        "wait 2\n"
        "expect-active StartCinemaView3(Clone)\n"
        "screenshot " +
        shot("ship") +
        "\n"
        "tap StartCinemaView3(Clone)/Canvas/content/btn_skip\n"
        "wait 1.5\n"
        "expect-active Boat(Clone)/Moss\n"
        "# the deck's scene, then task 111: talk to the captain\n"
        "wait 7\n"
        "expect-active GameUI(Clone)/Canvas/task_panel\n"
        "screenshot " +
        shot("boat") +
        "\n"
        "stick GameUI(Clone)/Canvas/stick_move 0.986 0.164 2.5\n"
        "wait 0.5\n"
        "expect-active talkView(Clone)\n"
        "screenshot " +
        shot("captain") +
        "\n"
        "tap talkView(Clone)/Canvas/Panel\n"
        "wait 0.3\n"
        "tap talkView(Clone)/Canvas/Panel\n"
        "wait 0.3\n"
        "tap talkView(Clone)/Canvas/Panel\n"
        "wait 0.5\n"
        "expect-active StartCinemaView2(Clone)\n"
        "# the second ship cinematic offers its skip after 8 s\n"
        "wait 9\n"
        "screenshot " +
        shot("ship-two") +
        "\n"
        "tap StartCinemaView2(Clone)/Canvas/content/btn_skip\n"
        "wait 4\n"
        "expect-active Seaside_01(Clone)/scene_landing\n"
        "# the landing with empty hands, power 70, the HUD back\n"
        "wait 10\n"
        "expect-active GameUI(Clone)/Canvas/stick_move\n"
        "screenshot " +
        shot("landing") +
        "\n"
        "# Hank, who found the player on the beach, hands over the starting kit and the first main task\n"
        "expect-active talkView(Clone)\n" +
        [] {
            std::string taps;
            for (int i = 0; i < 6; ++i) taps += "tap talkView(Clone)/Canvas/Panel\nwait 0.4\n";
            return taps;
        }() +
        "wait 1\nexpect-active GameUI(Clone)/Canvas/task_panel/mainTask/Text\nscreenshot " + shot("first-task") + "\n";
    const auto r = play(script, 6000);
    testing_support::expectPassedWithShots(r, dir, {});
    for (const char* s : {"first-hound", "swing", "food-lesson", "durability", "oil-tank", "ship", "boat", "captain",
                          "ship-two", "landing", "first-task"})
        EXPECT_TRUE(fs::exists(shot(s))) << s;
}

INSTANTIATE_TEST_SUITE_P(Languages, PrologueScenarioTest, ::testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });

struct ResumeCase {
    const char* name;
    std::vector<const char*> unlocked;  // beside the first landing, which every game holds
    std::string steps;                  // after the resume, what shows where the prologue goes on
};

class PrologueResumeScenarioTest : public testing_support::ProgramTest,
                                   public ::testing::WithParamInterface<ResumeCase> {};

// A game closed in the prologue, its save written as the game writes it there (the prologue's maps and
// lessons), resumes from the title on the map its unlocked maps say.
TEST_P(PrologueResumeScenarioTest, ResumesWhereThePrologueStood) {
    const auto& c = GetParam();
    PlayerData::newGameState();
    for (const char* m : c.unlocked) PlayerData::m_curUnlockMap.emplace_back(m);
    for (int32_t lesson : {0, 1, 2, 4}) PlayerData::completeTeach(lesson);
    testing_support::writeSave(dir / "data" / "0");
    const std::string end = (dir / (std::string(c.name) + ".png")).string();
    const auto r = play(std::string(testing_support::kResumeSlot0) + c.steps + "screenshot " + end + "\n",
                        "--frames 3000 --screenshot " + end);
    testing_support::expectPassedWithShots(r, dir, {});
    EXPECT_TRUE(fs::exists(end));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, PrologueResumeScenarioTest,
    ::testing::Values(
        // closed before the hounds were dead: the tutorial map again, the lessons done stay done (the
        // player starts at spawn point 0, not at the teach position)
        ResumeCase{"tutorial", {}, "expect-active Tutorial(Clone)/director\n"},
        // the tutorial fought through: the boat, whose scene hands out task 111 and whose captain talks
        ResumeCase{"boat",
                   {"Prefabs/map/Tutorial"},
                   "expect-active Boat(Clone)/Moss\n"
                   "wait 7\n"
                   "stick GameUI(Clone)/Canvas/stick_move 0.986 0.164 2.5\n"
                   "wait 0.5\n"
                   "expect-active talkView(Clone)\n"},
        // closed from the ship cinematic on: the first landing
        ResumeCase{"landing",
                   {"Prefabs/map/Tutorial", "Prefabs/map/Boat"},
                   "wait 2\nexpect-active Seaside_01(Clone)/scene_landing\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
