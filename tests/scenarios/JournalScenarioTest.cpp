// Runs the real program at home with a main task and two side tasks: the HUD's task button opens the
// journal on the main task's detail with the followed side task marked; tapping the other side task
// shows its kill target and the follow button, which moves the follow marker to it. Screenshots of the
// journal before and after are drawn into the test's folder. A second run follows a side task of home
// in the journal and finds its marker on the mini-map and its pin on the world map.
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

TEST_F(JournalScenarioTest, TheFollowedTaskIsMarkedOnTheMiniMapAndTheWorldMap) {
    testing_support::playerPastTheFirstTasks();
    PlayerData::m_curActivedNormalTaskIdx = {31, 9};  // Hank's hides at home, and the alpha wolves
    PlayerData::m_curFocusNormalTaskIdx = 9;
    testing_support::writeSave(dir / "data" / "0");

    const std::string shots = dir.string();
    const std::string journal = "taskView(Clone)/Canvas/Panel/";
    const std::string side = journal + "list/Content/normalTask/TaskNormalCell(Clone)";
    const std::string markers = "miniMap(Clone)/Canvas/RootBg/bg1/Viewport/Content/Markers/";
    testing_support::ProgramRun r = play(
        std::string(testing_support::kResumeSlot0) +
            "tap GameUI(Clone)/Canvas/btn_task\n"
            "wait 1\n"
            "# a task is followed, so the side section opens unfolded; its title folds and unfolds it\n"
            "screenshot " +
            shots + "/unfolded.png\n" + "tap " + journal + "list/Content/normalTask/title/btn_spread\n" + "wait 0.2\n" +
            "screenshot " + shots + "/folded.png\n" + "tap " + journal + "list/Content/normalTask/title/btn_spread\n" +
            "wait 0.2\n" + "# Hank's hides are followed in place of the wolves\n" + "tap " + side + "/btnTrade\n" +
            "wait 0.2\n" + "expect-active " + side + "/tradeImg\n" + "screenshot " + shots + "/followed.png\n" +
            "tap " + journal + "btn_exit\n" + "wait 0.6\n" +
            "# the mini-map marks the followed task at Hank\n"
            "tap GameUI(Clone)/Canvas/btn_minMap\n"
            "wait 0.8\n"
            "expect-active " +
            markers + "normalTask(Clone)\n" + "screenshot " + shots + "/minimap.png\n" +
            "tap miniMap(Clone)/Canvas/RootBg2/Close\n"
            "wait 0.3\n"
            "# and the world map pins it on home\n" +
            testing_support::kOpenTheWorldMapAtTheCaveExit +
            "expect-active BigMapView(Clone)/Canvas/Panel/MapView/Content/pin_side\n"
            "screenshot " +
            shots + "/worldmap.png\n",
        "--lang en --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(
        r, dir, {"unfolded.png", "folded.png", "followed.png", "minimap.png", "worldmap.png"});
}

}  // namespace
