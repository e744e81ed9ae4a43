// Runs the real program through a talk offered once: in the woods a marked log offers the player's own
// thoughts on the HUD's talk button; he reads them, goes home (the woods' state is kept on arrival) and the
// log offers nothing again, neither then nor after a restart. In English, and the talk once in Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/TimeUnit.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

namespace {

const std::string kTalkButton = "GameUI(Clone)/Canvas/btn_talk";
const std::string kTalk = "talkView(Clone)/Canvas/Panel";
// From the woods' spawn point down past the first pine, then east to the marked log among the tall grass.
const std::string kToTheLog =
    "stick GameUI(Clone)/Canvas/stick_move 0 -1 1\nstick GameUI(Clone)/Canvas/stick_move 1 -0.3 0.8\n"
    "stick GameUI(Clone)/Canvas/stick_move 0.65 -0.75 0.5\nwait 0.3\n";

class TalkScenarioTest : public testing_support::ProgramTest {
protected:
    void SetUp() override {
        testing_support::playerPastTheFirstTasks();
        TimeUnit::GameTime.AllTime(12 * 3600);  // midday, for pictures without the night
        testing_support::writeSave(dir / "data" / "0");
    }
    void TearDown() override { PlayerData::resetState(); }
    std::string shot(const std::string& name) const { return "screenshot " + (dir / name).string() + "\n"; }
    testing_support::ProgramRun run(const std::string& steps, const std::string& lang) {
        return play(std::string(testing_support::kResumeSlot0) + testing_support::kWalkIntoTheWoods + steps,
                    "--lang " + lang + " --frames 3600 --screenshot " + (dir / "end.png").string());
    }
};

TEST_F(TalkScenarioTest, TheMarkedLogIsReadOnceAndStaysReadAfterARestart) {
    const testing_support::ProgramRun first = run(
        kToTheLog + "expect-active " + kTalkButton + "\n" + shot("log.png") + "tap " + kTalkButton +
            "\nwait 0.5\nexpect-active talkView(Clone)\n" + shot("thoughts.png") + "tap " + kTalk + "\nwait 0.3\ntap " +
            kTalk + "\nwait 0.5\nexpect-inactive talkView(Clone)\nexpect-inactive " + kTalkButton + "\n" +
            "# walk off and back: a talk offered once is spent\n"
            "stick GameUI(Clone)/Canvas/stick_move -0.65 0.75 0.8\nstick GameUI(Clone)/Canvas/stick_move 0.65 "
            "-0.75 0.8\nwait 0.3\nexpect-inactive " +
            kTalkButton +
            "\n"
            "# home by the quick return, which keeps the woods' state\n"
            "tap GameUI(Clone)/Canvas/btn_returnHome\nwait 6\nexpect-active CaveOut(Clone)/bench_mechanics\n",
        "en");
    testing_support::expectPassedWithShots(first, dir, {"log.png", "thoughts.png"});

    const testing_support::ProgramRun again =
        run(kToTheLog + "expect-inactive " + kTalkButton + "\n" + shot("restarted.png"), "en");
    testing_support::expectPassedWithShots(again, dir, {"restarted.png"});
}

TEST_F(TalkScenarioTest, TheLogsThoughtsReadInChinese) {
    const testing_support::ProgramRun r =
        run(kToTheLog + "tap " + kTalkButton + "\nwait 0.5\nexpect-active talkView(Clone)\n" + shot("thoughtsZh.png"),
            "zh");
    testing_support::expectPassedWithShots(r, dir, {"thoughtsZh.png"});
}

}  // namespace
