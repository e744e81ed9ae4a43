// Runs the real program through tasks of the story: resumed at home with the main task of killing three
// Wolves active, the player walks into the woods with a heavy blade and kills them one after the other
// (the HUD's tracker counts 1/3 and 2/3; the third kill completes the task at once, its tip comes up),
// takes the task's reward in the pick-up dialog, sees the next task (Hank's herbs and bandages) in the
// tracker, returns home, hands the goods in at Hank (the next main task, the woods' scorpion, follows),
// reads his thanks, the first talk that moves reputation and so teaches it, answers him and rests, which
// saves. A second run resumes the save and shows the task state as it was. Screenshots of the
// fight, the tip, the reward, the reputation lesson and the restarted game are drawn into the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/FileUtils.h"
#include "framework/TimeUnit.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

namespace {

constexpr int32_t kBlade = 227;  // kills a Wolf with one charged strike
constexpr int32_t kWolvesAtTheDoor = 5, kHanksOldLeg = 6, kScorpionsLair = 25;
constexpr int32_t kReputationLesson = 11;
constexpr int32_t kHerb = 13, kBandage = 71, kPainkillers = 74, kHanksLetter = 169;

const std::string kTracker = "GameUI(Clone)/Canvas/task_panel/mainTask/";
const std::string kMove = "stick GameUI(Clone)/Canvas/stick_move ";

class TaskScenarioTest : public testing_support::ProgramTest {
protected:
    std::string shot(const std::string& name) const { return "screenshot " + (dir / name).string() + "\n"; }
    static std::string tracker(const std::string& target, const std::string& line) {
        return "expect-text " + kTracker + "Text " + target + "\nexpect-text " + kTracker + "targettxt1 " + line + "\n";
    }
};

TEST_F(TaskScenarioTest, WolvesAreCountedTheRewardTakenHanksHerbsHandedInAndAllOfItKept) {
    testing_support::playerPastTheFirstTasks();   // the main task of killing Wolves is on
    PlayerData::removetTeach(kReputationLesson);  // Hank's thanks are the first talk that moves reputation
    testing_support::ScenarioItems items;
    ASSERT_TRUE(testing_support::storeWeapon(kBlade, 0));
    playerMaterialManager::Intance().AddMaterial(kHerb, 3);
    playerMaterialManager::Intance().AddMaterial(kBandage, 2);
    TimeUnit::GameTime.AllTime(12 * 3600);  // midday, for pictures without the night
    testing_support::writeSave(dir / "data" / "0");

    const std::string firstRun =
        std::string(testing_support::kResumeSlot0) + tracker("Kill wolves in the Riverside Woods", "Wolf(0/3)") +
        testing_support::kWalkIntoTheWoods + testing_support::huntTheWoodsWolves([this](int kill) {
            if (kill == 1) return tracker("Kill wolves in the Riverside Woods", "Wolf(1/3)") + shot("one.png");
            if (kill == 2) return tracker("Kill wolves in the Riverside Woods", "Wolf(2/3)") + shot("two.png");
            return "# the third kill completes the task: its tip, and the next task in the tracker\n"
                   "expect-text GameUI(Clone)/Canvas/task_tip/title/Text Wolves at the Door\n" +
                   tracker("Bring herbs and bandages to Hank", "Medicinal Herb(0/3)");
        }) +
        "# Hank's thanks for the Wolves, two lines, read quickly: the scorpion is near\n"
        "expect-active talkView(Clone)\ntap talkView(Clone)/Canvas/Panel\nwait 0.2\ntap "
        "talkView(Clone)/Canvas/Panel\n" +
        kMove + "-1 0.3 1.5\n" + shot("tip.png") +
        "wait 2\n"
        "expect-active CollectView(Clone)\n" +
        shot("reward.png") +
        "tap CollectView(Clone)/Canvas/Panel/ItemView/btn_collectAll\n"
        "wait 0.6\n" +
        "# home by the quick return, away from the scorpion first\n" + kMove + "-1 0 1\n" +
        "tap GameUI(Clone)/Canvas/btn_returnHome\n"
        "wait 6\n"
        "expect-active CaveOut(Clone)/bench_mechanics\n"
        "# Hank, beside the spawn point, takes the herbs and bandages from the store as soon as the player\n"
        "# arrives\n"
        "expect-text GameUI(Clone)/Canvas/task_tip/title/Text Hank's Old Leg\n" +
        tracker("Kill the giant cave scorpion", "Cave Scorpion(0/1)") + shot("handedIn.png") +
        "# the reward comes up over Hank's thanks: take it, then read his thanks and give the plain answer,\n"
        "# to which he names the hunter in the jungle\n"
        "wait 3\n"
        "tap CollectView(Clone)/Canvas/Panel/ItemView/btn_collectAll\n"
        "wait 0.6\n"
        "expect-active talkView(Clone)\ntap talkView(Clone)/Canvas/Panel\nwait 0.6\n"
        "# the choices show the reputation gauges: the lesson points at them, then at the choices, and ends\n"
        "expect-active talkView(Clone)/Canvas/teachPanel(Clone)\nwait 1.3\n" +
        shot("reputationLesson.png") + "wait 2.5\n" + shot("reputationChoices.png") + "wait 1.4\n" +
        "tap talkView(Clone)/Canvas/Panel/Frame/Scroll/Content/choosemsg(Clone)/Chooses/choice1\nwait 0.3\n"
        "tap talkView(Clone)/Canvas/Panel\nwait 0.3\n"
        "# up to the bed and rest, which saves\n" +
        kMove + "1 -0.5 0.6\n" + kMove + "0.55 0.85 2.6\n" +
        "wait 0.5\n"
        "tap GameUI(Clone)/Canvas/btn_Sleeping\n"
        "wait 1\n"
        "tap sleepView(Clone)/Canvas/Panel/Rest\n"
        "wait 6\n";
    testing_support::ProgramRun r =
        play(firstRun, "--lang en --frames 7200 --screenshot " + (dir / "end.png").string());
    testing_support::expectPassedWithShots(r, dir,
                                           {"one.png", "two.png", "tip.png", "reward.png", "handedIn.png",
                                            "reputationLesson.png", "reputationChoices.png"});

    const std::string save = (dir / "data" / "0" / "gamedata.assets").string();
    auto saved = kro::FileUtils::getFileBinaryData(save);
    ASSERT_TRUE(saved);
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(*saved, PlayerSaveFile::Clock::now(), save), PlayerSaveFile::Read::full);
    EXPECT_EQ(PlayerData::getAllCompleteTask(), (std::vector<int32_t>{0, 1, 2, 3, 4, kWolvesAtTheDoor, kHanksOldLeg}));
    EXPECT_EQ(PlayerData::getCurMainTask(), kScorpionsLair);
    ASSERT_EQ(PlayerData::m_curActiveTaskFinishDic.size(), 1u) << "the wolves' counter went with its task";
    EXPECT_EQ(PlayerData::m_curActiveTaskFinishDic[0], (CountTypeTask{kScorpionsLair, {0}}));
    auto& store = playerMaterialManager::Intance();
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(kHerb), 0) << "Hank took the herbs";
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(kBandage), 0);
    auto owned = [&store](int32_t id) {
        return store.getMaterialNumByMaterialDataIdx(id) + PlayerData::m_bagData.numOfMaterial(id);
    };
    EXPECT_EQ(owned(kPainkillers), 2) << "Hank's reward was taken";
    EXPECT_EQ(owned(kHanksLetter), 1);
    EXPECT_TRUE(PlayerData::isTeachComplete(kReputationLesson)) << "the lesson ran its course";
    PlayerData::resetState();

    testing_support::ProgramRun again =
        play(std::string(testing_support::kResumeSlot0) +
                 tracker("Kill the giant cave scorpion", "Cave Scorpion(0/1)") + shot("restarted.png"),
             "--lang en --frames 900 --screenshot " + (dir / "end.png").string());
    testing_support::expectPassedWithShots(again, dir, {"restarted.png"});
}

}  // namespace
