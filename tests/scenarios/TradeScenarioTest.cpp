// Runs the real program at home: the player walks up to Hank, who turns to him, talks to him from the
// HUD's talk button, reads his greeting and chooses to trade, which opens Hank's offers, buys raw meat for
// gold and then barters that raw meat for roast meat, and ends the talk. Screenshots of Hank with the talk
// button, of his talk and of the trade dialog are drawn into the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

namespace {

namespace fs = std::filesystem;

// Plays one visit to Hank's shop and judges it by the texts on the screen: the gold, the bag's
// cell, the offer's remaining count and the goods asked for. The starting gold passes from the
// test's PlayerData through the written save into the resumed game. The two deals depend on their
// order, as the barter is paid with the meat just bought. The save is not read back afterwards, so
// the script's own expectations carry the test.
class TradeScenarioTest : public testing_support::ProgramTest {
protected:
    // Runs even when an ASSERT has left the test early, so the gold and progress set here do not
    // reach the next test in the same process.
    void TearDown() override { PlayerData::resetState(); }
};

TEST_F(TradeScenarioTest, WalkToHankAndBuyOneOfferForGoldAndOneByBarter) {
    testing_support::playerPastThePrologue();
    // Has to come before writeSave, or the resumed game would not have the 30 gold that the script
    // expects when the shop opens.
    PlayerData::Gold(30);
    testing_support::writeSave(dir / "data" / "0");

    const std::string shots = dir.string();
    const std::string shop = "ShopView(Clone)/Canvas/Panel/";
    // Extends shop, so a change to the dialog's root path is made in one place. The script joins
    // these prefixes with the rest of a path, and the line break comes only after the last piece
    // of a step.
    const std::string deal = shop + "Deal/";
    const std::string talk = "talkView(Clone)/Canvas/Panel";
    // Buying raw meat takes the gold from 30 to 25 and puts 1 in the bag's first cell. No cell is
    // tapped before that, because the first offer is already selected when the shop opens; the
    // second needs a tap on cell1. The barter then takes the raw meat from 1 to 0, and the gold is
    // checked again at 25 to show that a barter costs none. With a fixed step of 0.05 seconds,
    // 1200 frames come to 60 seconds of game time, far more than the waits written here add up to.
    const testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) +
                 "expect-active CaveOut(Clone)/Hank\n"
                 "# Hank stands south-east of the spawn point\n"
                 "stick GameUI(Clone)/Canvas/stick_move 0.94 -0.34 0.3\n"
                 "wait 0.5\n"
                 "expect-active GameUI(Clone)/Canvas/btn_talk\n"
                 "screenshot " +
                 shots +
                 "/hank.png\n"
                 "tap GameUI(Clone)/Canvas/btn_talk\n"
                 "wait 0.5\n"
                 "# Hank's talk: his greeting, then the choice of trading\n"
                 "expect-active talkView(Clone)\n"
                 "tap " +
                 talk +
                 "\n"
                 "wait 0.3\n"
                 "screenshot " +
                 shots +
                 "/hank-talk.png\n"
                 "tap " +
                 talk +
                 "/Frame/Scroll/Content/choosemsg(Clone)/Chooses/choice0\n"
                 "wait 0.5\n"
                 "expect-text " +
                 deal +
                 "IconName Raw Meat\n"
                 "expect-text " +
                 shop +
                 "GoldBg/GoldText 30\n"
                 "tap " +
                 deal +
                 "needBg/btn/btnBuy\n"
                 "wait 0.3\n"
                 "expect-text " +
                 shop +
                 "GoldBg/GoldText 25\n"
                 "expect-text " +
                 shop +
                 "BagGrid/List/Content/ShopRow(Clone)/cell0/Text 1\n"
                 "# the roast meat, the second offer, wants one raw meat\n"
                 "tap " +
                 shop +
                 "NpcGrid/List/Content/ShopRow(Clone)/cell1\n"
                 "wait 0.3\n"
                 "expect-text " +
                 deal +
                 "IconName Roast Meat\n"
                 "expect-text " +
                 deal +
                 "needBg/row0/c0/Text1 1\n"
                 "tap " +
                 deal +
                 "needBg/btn/btnChange\n"
                 "wait 0.3\n"
                 "expect-text " +
                 deal +
                 "needBg/row0/c0/Text1 0\n"
                 "expect-text " +
                 shop +
                 "NpcGrid/List/Content/ShopRow(Clone)/cell1/Text 7\n"
                 "expect-text " +
                 shop +
                 "GoldBg/GoldText 25\n"
                 "screenshot " +
                 shots +
                 "/trade.png\n"
                 "tap " +
                 shop +
                 "Close\n"
                 "wait 0.5\n"
                 "# the talk goes on under the offers and ends with Hank's last line\n"
                 "tap " +
                 talk +
                 "\n"
                 "wait 0.5\n",
             "--lang en --fixed-dt 0.05 --frames 1200 --screenshot " + shots + "/end.png");
    // Ends the test at a failed step, whose script line is in the output, before missing pictures
    // add failures that only follow from it.
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // These pictures are taken by steps inside the script, so each one also shows that the run got
    // that far; end.png, asked for by the option, is not checked.
    for (const char* shot : {"hank.png", "hank-talk.png", "trade.png"}) EXPECT_TRUE(fs::exists(dir / shot)) << shot;
}

}  // namespace
