// Runs the real program at home with a main task and two side tasks: the HUD's task button opens the
// journal on the main task's detail with the followed side task marked; tapping the other side task
// shows its kill target and the follow button, which moves the follow marker to it. Screenshots of the
// journal before and after are drawn into the test's folder.
//
// The scenes of the first landing are played by their unit tests: a save made before the cave's exit
// keeps only its time, so a run cannot resume on the landing.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

namespace {

class JournalScenarioTest : public testing_support::ProgramTest {};

TEST_F(JournalScenarioTest, TheTaskButtonOpensTheJournalAndATaskIsFollowed) {
    testing_support::playerPastTheFirstTasks();
    PlayerData::m_curActivedNormalTaskIdx = {9, 8};
    PlayerData::m_curFocusNormalTaskIdx = 8;
    testing_support::writeSave(dir / "data" / "0");

    const std::string shots = dir.string();
    const std::string journal = "taskView(Clone)/Canvas/Panel/";
    const std::string firstSide = journal + "list/Content/normalTask/TaskNormalCell(Clone)";
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) +
                 "tap GameUI(Clone)/Canvas/btn_task\n"
                 "wait 1\n"
                 "expect-text " +
                 journal + "list/Content/mainTask/ItemList/mainCell/Text Wolves at the Door\n" + "expect-text " +
                 journal + "detail/detailName Wolves at the Door\n" + "expect-active " + journal +
                 "detail/targetBg/line0\n" + "expect-active " + firstSide + "/btnTrade\n" + "screenshot " + shots +
                 "/journal.png\n" + "tap " + firstSide + "\n" + "wait 0.2\n" + "expect-text " + journal +
                 "detail/detailName Alpha\n" + "tap " + journal + "detail/btnFollow\n" + "wait 0.2\n" +
                 "expect-active " + firstSide + "/tradeImg\n" + "screenshot " + shots + "/followed.png\n" + "tap " +
                 journal + "btn_exit\n" + "wait 0.6\n" + "expect-active GameUI(Clone)/Canvas/btn_task\n",
             "--lang en --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(r, dir, {"journal.png", "followed.png"});
}

}  // namespace
