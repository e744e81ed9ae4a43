// Runs the real program with a saved game at home with 600 gold: the HUD's shop button opens the shop,
// the free coins play a rewarded video through the desktop ad network (+5), a blueprint is bought with
// gold (-500) and marked sold, and a coin pack is bought through the desktop store (+100), which the
// game saves at home. Screenshots of the free-coin panel, the weapon list and the coin list go into the
// test's folder, with one of the hot tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/app/App.h"
#include "engine/scene/Engine.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

namespace {

// Drives one long script through the shop and follows the gold from step to step. saveGame() fills
// the player state held in this process and writes it to slot 0, and the program, a separate
// process, resumes from that file. Each purchase starts from the balance the step before it left,
// so the steps cannot be reordered without new expected amounts. After the run the test checks the
// exit status, the log and the screenshots.
class ShopScenarioTest : public testing_support::ProgramTest {
protected:
    void saveGame() const {
        // Has to come first: it resets the whole player state, so gold or tasks set before it
        // would be lost.
        testing_support::playerPastThePrologue();
        PlayerData::Gold(600);
        // The task progress matches playerPastTheFirstTasks(), but health and power stay at the
        // 300 and 200 set by the call above.
        PlayerData::m_curCompleteTask = {0, 1, 2, 3, 4};
        PlayerData::curActivedMainTaskIdx = 5;
        // The entry carries the same index, 5, as the active main task, and its single count
        // starts at 0.
        PlayerData::m_curActiveTaskFinishDic = {CountTypeTask{5, {0}}};  // its kill counter
        // Writes the state as it stands and then resets it, so anything the save needs must be set
        // above this line.
        testing_support::writeSave(dir / "data" / "0");
    }
};

// The balance runs 600, then 605 after the video, 105 after the blueprint at 500, and 205 after
// the pack of 100. The 605 and the final 205 are also read from the HUD, which shows that the shop
// and the HUD agree on the amount.
TEST_F(ShopScenarioTest, FreeCoinsAGoldPurchaseAndAPackFromTheHudsShopButton) {
    // The save must be on disk before play() starts the program, since the script's first steps
    // resume slot 0.
    saveGame();
    const std::string shots = dir.string();
    const std::string shop = "StoreView(Clone)/Canvas/";
    const std::string gold = shop + "rootOne/gold/txt_gold";
    // The weapon and the coin tab fill the same list, so this one path means the first weapon
    // entry after but_weapon is tapped and the first coin pack after but_coin. The wait after each
    // tab tap lets the list change before its price is read.
    const std::string list = shop + "rootTwo/pancel/list/Content/StoreItem(Clone)/";
    // The steps are one string, so an expectation that no longer holds shows up in the exit status
    // and the output of this single run.
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) +
                 "tap GameUI(Clone)/Canvas/btn_shop\n"
                 "wait 1\n"
                 "expect-text " +
                 gold +
                 " 600\n"
                 "expect-text " +
                 shop +
                 "rootOne/Title Shop\n"
                 "screenshot " +
                 shots +
                 "/hot.png\n"
                 "# the free coins: a rewarded video through the desktop ad network\n"
                 "tap " +
                 shop +
                 "rootOne/but_freeCoin\n"
                 "wait 0.3\n"
                 "expect-active " +
                 shop +
                 "rootTwo/getFreeCoin\n"
                 "tap " +
                 shop +
                 "rootTwo/getFreeCoin/btn_watch\n"
                 "wait 0.5\n"
                 "expect-text " +
                 gold +
                 " 605\n"
                 "expect-text GameUI(Clone)/Canvas/gold_panel/txt_gold 605\n"
                 "screenshot " +
                 shots +
                 "/free_coins.png\n"
                 "# a blueprint for gold: the first weapon entry, the power hammer's at 500\n"
                 "tap " +
                 shop +
                 "rootOne/buttons/but_weapon\n"
                 "wait 0.3\n"
                 "expect-text " +
                 list +
                 "bg/buy_but/price_txt 500\n"
                 "tap " +
                 list +
                 "bg/buy_but\n"
                 "wait 0.5\n"
                 "expect-text " +
                 gold +
                 " 105\n"
                 "expect-active " +
                 list +
                 "haveSell\n"
                 "screenshot " +
                 shots +
                 "/weapons.png\n"
                 "# a coin pack through the desktop store: the first coin entry, 100 gold for 0.99\n"
                 "tap " +
                 shop +
                 "rootOne/buttons/but_coin\n"
                 "wait 0.3\n"
                 "expect-text " +
                 list +
                 "bg/buy_but/price_txt 0.99\n"
                 "expect-text " +
                 list +
                 "bg/buy_but/buy_rmb $\n"
                 "tap " +
                 list +
                 "bg/buy_but\n"
                 "wait 0.5\n"
                 "expect-text " +
                 gold +
                 " 205\n"
                 "screenshot " +
                 shots +
                 "/coins.png\n"
                 "tap " +
                 shop +
                 "rootOne/Close\n"
                 "wait 0.5\n"
                 "expect-text GameUI(Clone)/Canvas/gold_panel/txt_gold 205\n",
             "--lang en --frames 2400 --screenshot " + shots + "/end.png");
    // Stops the test here when the run failed, so the checks below do not add follow-on failures;
    // the program's output is printed as the reason.
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // The right balance alone would not show how the gold came in; this line proves that the pack
    // went through the platform's pay call with the expected product.
    EXPECT_NE(r.output.find("android: MainActivity.pay(17, \"com.duskhaven.gold_100\""), std::string::npos) << r.output;
    // The names must match the four screenshot steps of the script; end.png, drawn from the
    // command line option, is not checked.
    for (const char* shot : {"hot.png", "free_coins.png", "weapons.png", "coins.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
}

}  // namespace
