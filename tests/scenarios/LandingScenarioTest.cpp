// Runs the real program on the first beach (Seaside_01), in English and in Chinese: a step up the beach
// walks into the landing's scene, which takes the player's input, shows its caption, pans the camera to
// a wolf coming down the dunes, gives both a speech bubble, lets them strike and turn away, and ends on
// the diary's first page and a caption of the weather; with control back the player walks down to Hank,
// whose talk hands over the starting kit and the first main task, and the lesson's pages on HP, power and
// stamina follow. Screenshots of each stage are drawn
// into the test's folder.
//
// A save made before the woods behind the cave are unlocked keeps only its time on this build, so the
// run resumes at home with the state of a player just landed and travels to the beach over the world map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/FileUtils.h"
#include "framework/TimeUnit.h"
#include "scenarios/ScenarioSave.h"
#include "support/ProgramTest.h"

namespace {

namespace fs = std::filesystem;

struct Texts {
    const char* caption;  // the scene's first caption
    const char* task;     // the first main task's target in the HUD's tracker
};

class LandingScenarioTest : public testing_support::ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string lang() const { return GetParam(); }
    Texts texts() const {
        if (lang() == "zh") return {"第一天。大海终于放过了我。", "在海滩上收集木材和石块"};
        return {"Day one. The sea let me go at last.", "Collect wood and stones on the beach"};
    }
    std::string shot(const char* name) const { return (dir / (std::string(name) + "-" + lang() + ".png")).string(); }
    std::string screenshot(const char* name) const { return "screenshot " + shot(name) + "\n"; }
};

TEST_P(LandingScenarioTest, TheLandingScenePlaysThroughAndHankHandsOutTheFirstTask) {
    testing_support::playerOnTheLanding();
    TimeUnit::GameTime.AllTime(10 * 3600);  // the morning after the wreck
    testing_support::writeSave(dir / "data" / "0");

    const std::string talk = "tap talkView(Clone)/Canvas/Panel\nwait 0.4\n";
    std::string hanksTalk;
    for (int i = 0; i < 6; ++i) hanksTalk += talk;  // six lines, the last tap closes it
    const std::string script =
        std::string(testing_support::kResumeSlot0) + testing_support::kTravelToTheLanding +
        "# a step up the beach: the scene takes the input and shows its caption\n"
        "stick GameUI(Clone)/Canvas/stick_move 1 0 0.6\n"
        "wait 1.2\n"
        "expect-text UI_blacktips(Clone)/Canvas/Panel/Text " +
        texts().caption + "\n" + screenshot("caption") +
        "# the camera pans up the beach, where a wolf comes down the dunes\n"
        "wait 3.5\n" +
        screenshot("wolf") + "wait 2.5\n" + screenshot("bubbles") +
        "# the diary's first page waits for its button\n"
        "wait 10\n"
        "expect-active UI_BookStyleMessage(Clone)/Canvas/Page/btnexit\n" +
        screenshot("diary") +
        "tap UI_BookStyleMessage(Clone)/Canvas/Page/btnexit\n"
        "wait 0.3\n"
        "expect-active UI_blacktips(Clone)/Canvas/Panel/Text\n" +
        screenshot("clouds") +
        "wait 2.5\n"
        "# the input is back: down the beach to Hank, whose talk opens as the player comes near\n"
        "stick GameUI(Clone)/Canvas/stick_move 0 -1 1\n"
        "wait 0.5\n"
        "expect-active talkView(Clone)\n" +
        screenshot("hank") + hanksTalk + "wait 1\n" + "expect-text GameUI(Clone)/Canvas/task_panel/mainTask/Text " +
        texts().task + "\n" + screenshot("task") +
        "# a moment later the lesson's pages on HP, power and stamina\n"
        "wait 2\n" +
        screenshot("bodyPages") + testing_support::kReadTheBodyPages;
    const auto r = play(script, "--lang " + lang() + " --frames 5400 --screenshot " + shot("end"));
    testing_support::expectPassedWithShots(r, dir, {});
    for (const char* s : {"caption", "wolf", "bubbles", "diary", "clouds", "hank", "task", "bodyPages"})
        EXPECT_TRUE(fs::exists(shot(s))) << s;
}

// The demo story after the landing, in English: Hank's first two tasks on the beach (wood and stones,
// then berries and a coconut, with the wreck's scrap and rope for later), the way east, which opens with
// the second, and its scene to the cave's mouth; home, Hank and the repair kit; the wolves and herbs of
// the woods, Hank's leg, the scorpion, and the jungle its death opens. One run a stage, each resuming the
// save the one before made.
class StoryScenarioTest : public testing_support::ProgramTest {
protected:
    // Takes everything the pick-up dialog offers (a gathering spot's goods, a task's reward).
    static constexpr const char* kTakeAll =
        "expect-active CollectView(Clone)\n"
        "tap CollectView(Clone)/Canvas/Panel/ItemView/btn_collectAll\n"
        "wait 0.6\n";
    std::string shot(const std::string& name) const { return "screenshot " + (dir / name).string() + "\n"; }
    // The fights are timed for a blade that kills a Wolf at one strike: the story's save gets one in
    // weapon slot 0 in place of the starting kit's machete, which needs three.
    void armWithTheBlade() const {
        const fs::path slot = dir / "data" / "0";
        const std::string save = (slot / "gamedata.assets").string();
        auto saved = kro::FileUtils::getFileBinaryData(save);
        ASSERT_TRUE(saved);
        testing_support::ScenarioItems items;
        PlayerData::resetState();
        ASSERT_EQ(PlayerSaveFile::read(*saved, PlayerSaveFile::Clock::now(), save), PlayerSaveFile::Read::full);
        if (auto machete = std::dynamic_pointer_cast<Weapon>(
                playerMaterialManager::Intance().getMaterialById(PlayerData::m_curUsedWp[0])))
            machete->m_curAttr.m_isUsed = false;
        ASSERT_TRUE(testing_support::storeWeapon(227, 0));
        testing_support::writeSave(slot);
    }
    testing_support::ProgramRun stage(const std::string& steps, const char* end) const {
        return play(std::string(testing_support::kResumeSlot0) + steps,
                    "--lang en --frames 9000 --screenshot " + (dir / end).string());
    }
    static std::string walk(const char* towards, const char* seconds) {
        return std::string("stick GameUI(Clone)/Canvas/stick_move ") + towards + " " + seconds + "\nwait 0.2\n";
    }
    static std::string gather(const char* towards, const char* seconds) {
        return walk(towards, seconds) +
               "expect-active GameUI(Clone)/Canvas/btn_collect\n"
               "tap GameUI(Clone)/Canvas/btn_collect\n"
               "wait 2.2\n";
    }
    static std::string taps(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += "tap talkView(Clone)/Canvas/Panel\nwait 0.4\n";
        return out;
    }
    static constexpr const char* kBench = "CompositeView(Clone)/Canvas/Panel/";
    static std::string tracker(const std::string& target) {
        return "expect-text GameUI(Clone)/Canvas/task_panel/mainTask/Text " + target + "\n";
    }
};

TEST_F(StoryScenarioTest, TheMainTasksLeadFromTheLandingHomeIntoTheWoodsToTheScorpionAndOnToTheJungle) {
    testing_support::playerOnTheLanding();
    TimeUnit::GameTime.AllTime(9 * 3600);
    testing_support::writeSave(dir / "data" / "0");

    // The beach: the landing's scene, Hank's talk, his two tasks and the way east to the cave's mouth.
    const std::string beach =
        testing_support::kTravelToTheLanding + walk("1 0", "0.6") + "wait 16.5\n" +
        "tap UI_BookStyleMessage(Clone)/Canvas/Page/btnexit\nwait 3\n" + walk("0 -1", "1") + taps(6) + "wait 3\n" +
        testing_support::kReadTheBodyPages + tracker("Collect wood and stones on the beach") +
        "# the wreck's scrap metal and rope, for later\n" + walk("1 0", "1.33") + gather("0 -1", "1.56") +
        shot("wreck.png") + "# the first goods after the journey come through the pick-up dialog\n" + kTakeAll +
        gather("0.64 0.768", "1.74") + gather("0.048 0.999", "2.34") + gather("-0.928 -0.371", "1.8") +
        "# five wood and three stones: the task's tip, then its reward\n"
        "expect-text GameUI(Clone)/Canvas/task_tip/title/Text Driftwood\n" +
        shot("driftwood.png") + "wait 4\n" + kTakeAll + tracker("Collect wild berries and a coconut") +
        gather("0.975 0.224", "4.22") + gather("0.872 0.49", "1.02") +
        "# berries and a coconut: Hank sends the player along the shore to his cave\n"
        "expect-active talkView(Clone)\n" +
        shot("hanksWay.png") + taps(3) + "wait 4\n" + kTakeAll + tracker("Reach Hank's cave") +
        "expect-active Seaside_01(Clone)/way_CaveOut\n" + walk("0.889 -0.458", "3.2") + "wait 1\n" +
        shot("inland.png") + "wait 5\n" + "expect-active CaveOut(Clone)/bench_mechanics\n" +
        "# the cave's mouth: the task is handed in at once and Hank welcomes the player\n"
        "expect-active talkView(Clone)\n" +
        shot("cave.png") + taps(1) +
        "tap talkView(Clone)/Canvas/Panel/Frame/Scroll/Content/choosemsg(Clone)/Chooses/choice1\nwait 0.3\n" + taps(2) +
        tracker("Talk to Hank") + walk("-0.987 -0.159", "1.8") + "expect-active talkView(Clone)\n" + shot("hank.png") +
        taps(3) + "wait 4\n" + kTakeAll + tracker("Make a repair kit");
    testing_support::ProgramRun r = stage(beach, "beach-end.png");
    testing_support::expectPassedWithShots(
        r, dir, {"wreck.png", "driftwood.png", "hanksWay.png", "inland.png", "cave.png", "hank.png"});
    if (HasFailure()) return;

    // Home: the repair kit from the wreck's scrap metal and rope at the mechanics bench.
    const std::string home = std::string(testing_support::kWalkToTheMechanicsBench) +
                             "tap GameUI(Clone)/Canvas/btn_workbench\nwait 1\n" + "tap " + kBench +
                             "Grid/View/Content/ComposGroup(Clone)/ComposRow(Clone)/cell2\nwait 0.3\n" +
                             "expect-text " + kBench + "Detail/detailName Repair Kit\n" + shot("bench.png") + "tap " +
                             kBench + "Need/Button/btnMake\nwait 2.6\n" + shot("kit.png") +
                             "# the kit completes Hank's task at once: his talk, the tip and his old axe\n"
                             "expect-active talkView(Clone)\n" +
                             taps(3) + "wait 4\n" + kTakeAll + "tap " + kBench + "Close\nwait 0.5\n" +
                             tracker("Kill wolves in the Riverside Woods") + shot("axe.png");
    r = stage(home, "home-end.png");
    testing_support::expectPassedWithShots(r, dir, {"bench.png", "kit.png", "axe.png"});
    if (HasFailure()) return;

    // The woods: the three wolves, and home by the quick return; a second trip for the herbs of Hank's leg,
    // which he takes with the bandages at once, and names the scorpion.
    armWithTheBlade();
    const std::string quickReturn =
        "tap GameUI(Clone)/Canvas/btn_returnHome\nwait 6\nexpect-active CaveOut(Clone)/bench_mechanics\n";
    const std::string woods =
        testing_support::kWalkIntoTheWoods + testing_support::huntTheWoodsWolves([](int kill) {
            return kill < 3 ? std::string() : tracker("Bring herbs and bandages to Hank");
        }) +
        "expect-active talkView(Clone)\n" + taps(2) + walk("-1 0.3", "1.5") + shot("wolves.png") + "wait 2\n" +
        kTakeAll + "# a run away from the scorpion, which has noticed the player, before the quick return\n" +
        "tap GameUI(Clone)/Canvas/btn_walk\n" + walk("-1 -0.1", "4") + "tap GameUI(Clone)/Canvas/btn_walk\n" +
        quickReturn + testing_support::kWalkIntoTheWoods + gather("0.832 0.555", "1.6") + shot("herbs.png") +
        quickReturn + "expect-text GameUI(Clone)/Canvas/task_tip/title/Text Hank's Old Leg\n" + shot("leg.png") +
        "wait 3\n" + kTakeAll + "expect-active talkView(Clone)\n" + taps(1) +
        "tap talkView(Clone)/Canvas/Panel/Frame/Scroll/Content/choosemsg(Clone)/Chooses/"
        "choice1\nwait 0.3\n" +
        taps(1) + tracker("Kill the giant cave scorpion");
    r = stage(woods, "woods-end.png");
    testing_support::expectPassedWithShots(r, dir, {"wolves.png", "herbs.png", "leg.png"});
    if (HasFailure()) return;

    // The scorpion by the cave: its death completes the task and opens the way to the jungle.
    const std::string boss =
        testing_support::kWalkIntoTheWoods + testing_support::kMeetTheScorpion + shot("scorpion.png") +
        testing_support::strikeTheScorpion(3) + "expect-animation CaveOutSide(Clone)/Scorpion_Cave/body spit 15\n" +
        testing_support::strikeTheScorpion(5) + shot("dead.png") + kTakeAll + "wait 0.5\n" +
        tracker("Find Rook's camp in the jungle") + "expect-active CaveOutSide(Clone)/way_jungle\n" + shot("way.png") +
        "# home, and over the world map, which shows the jungle now, to Rook's camp\n" + quickReturn +
        testing_support::travelFromHomeTo("Jungle_03") + "expect-active Jungle_03(Clone)/task_npc_rook\n" +
        shot("jungle.png");
    r = stage(boss, "boss-end.png");
    testing_support::expectPassedWithShots(r, dir, {"scorpion.png", "dead.png", "way.png", "jungle.png"});
}

INSTANTIATE_TEST_SUITE_P(Languages, LandingScenarioTest, ::testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
