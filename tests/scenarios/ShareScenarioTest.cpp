// Runs the real program with a saved game at home with 100 gold and the social network's settings, the
// desktop network set to answer the first share twice: the HUD's share button opens the share and review
// dialog; its review opens the store's review page and the HUD's reward tip (+50); reopened, it offers
// the share, which logs in and posts through the stand-in and pays once (+50) though the network answers
// twice; a second share is thanked and pays nothing. Screenshots of the review, the reward tip, the share
// and the thanks go into the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/DesktopSocialNetwork.h"
#include "scenarios/ScenarioSave.h"
#include "services/FaceBookUtils.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

namespace {

constexpr const char* kAppId = "123456789012345";

class ShareScenarioTest : public testing_support::ProgramTest {
protected:
    void saveGame() const {
        testing_support::playerPastTheFirstTasks();
        PlayerData::Gold(100);
        testing_support::writeSave(dir / "data" / "0");
        std::ofstream(dir / "data" / "settings.json")
            << "{\"" << FaceBookUtils::kAppIdKey << "\": {\"t\": \"s\", \"v\": \"" << kAppId << "\"}, \""
            << FaceBookUtils::kPageUrlKey << "\": {\"t\": \"s\", \"v\": \"https://social.example/ashvale\"}, \""
            << platform::DesktopSocialNetwork::kSharesKey << "\": {\"t\": \"s\", \"v\": \"duplicate\"}}";
    }
};

TEST_F(ShareScenarioTest, TheReviewAndTheFirstShareFromTheHudEachPayOnce) {
    saveGame();
    const std::string shots = dir.string();
    const std::string dialog = "sharedView(Clone)/Canvas/Panel/";
    const std::string gold = "GameUI(Clone)/Canvas/gold_panel/txt_gold";
    const std::string openDialog = "tap GameUI(Clone)/Canvas/btn_share\nwait 2\n";
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) + openDialog + "expect-text " + dialog +
                 "Title Enjoying Ashvale?\n"
                 "expect-active " +
                 dialog + "pinglun\nscreenshot " + shots + "/review.png\n" + "tap " + dialog +
                 "pinglun/btn_review\n"
                 "wait 1\n"
                 "expect-active GameUI(Clone)/Canvas/tip_reward\n"
                 "screenshot " +
                 shots +
                 "/reward_tip.png\n"
                 "tap GameUI(Clone)/Canvas/tip_reward/card/btn_receive\n"
                 "wait 0.3\n"
                 "expect-text " +
                 gold + " 150\n" + openDialog + "expect-active " + dialog + "fenxiang\nscreenshot " + shots +
                 "/share.png\n"
                 "# the first share: a login, then the post, answered twice\n"
                 "tap " +
                 dialog +
                 "fenxiang/btn_share\n"
                 "wait 0.5\n"
                 "expect-text " +
                 gold +
                 " 200\n"
                 "expect-active GameUI(Clone)/Canvas/tip_share\n"
                 "screenshot " +
                 shots +
                 "/shared.png\n"
                 "tap GameUI(Clone)/Canvas/tip_share/card/btn_close\n"
                 "# a second share is thanked and pays nothing\n" +
                 openDialog + "tap " + dialog +
                 "fenxiang/btn_share\n"
                 "wait 0.5\n"
                 "expect-active GameUI(Clone)/Canvas/tip_share\n"
                 "expect-text " +
                 gold + " 200\n",
             "--lang en --frames 1500 --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(r, dir, {"review.png", "reward_tip.png", "share.png", "shared.png"});
    for (const char* line :
         {"android: MainActivity.Rate()", "social: log in with the publish permissions publish_actions",
          "link name \"Brasswing\", caption \"测试内容\"", "social: a second answer to one share is ignored"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    EXPECT_EQ(r.output.find(kAppId), std::string::npos) << "the app id is never logged in the clear";
}

}  // namespace
