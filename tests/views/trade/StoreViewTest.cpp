// The shop dialog on its real templates and the English shop table: what its entries show, the tabs and
// the free-coin panel, gold purchases, a real-money purchase through the desktop store, and the rewarded
// videos through the desktop ad network (five a calendar day, each paid once, never after the dialog).
#include <gtest/gtest.h>

#include <chrono>

#include "services/FaceBookUtils.h"
#include "state/PlayerSaveFile.h"
#include "views/trade/ShopTest.h"
#include "views/trade/StoreView.h"

namespace {

using kro::Common::GameData;
using kro::UI::ui_view_view_mainShopView;
using Video = platform::DesktopAdNetwork::Video;

// The item that shop entry 7 grants; having it in the home store marks that entry sold.
constexpr int32_t kPowerHammerBp = 156;

class StoreViewTest : public testing_support::ShopTest {
protected:
    // Null if the loaded view is not a StoreView. The frame after loading lets the dialog settle
    // before its entries are read.
    StoreView* open() {
        auto* v = dynamic_cast<StoreView*>(UIManager::LoadDialg(ui_view_view_mainShopView, nullptr));
        frames(1);
        return v;
    }
    // The entry of shop id `id` on the tab shown (entries stand in the order of their ids).
    static engine::GameObject* entry(StoreView* v, int32_t id) {
        // Tab 1 has its own content object and the other tabs share one, so the tab that holds the
        // id must be the one shown. An id that is not in the shop table throws at the lookup
        // below.
        engine::GameObject* content = v->m_currType == 1 ? v->m_shopContent_Hot.get() : v->m_shopContent.get();
        const int32_t type = GameData::m_shopItemData.at(id).shopType;
        size_t i = 0;
        for (const auto& [other, item] : GameData::m_shopItemData) {
            if (other == id) break;
            // Counting the earlier items of the same type gives the child index, as a tab lists
            // just its own type.
            if (item.shopType == type) ++i;
        }
        return content->child(i);
    }
    // False for a missing object as well as for a hidden one, so a path is proved right by a test
    // that expects it to be active.
    static bool active(engine::GameObject* root, const std::string& path) {
        engine::GameObject* o = find(root, path);
        return o && o->activeSelf();
    }
    // Steps no frame itself; the caller lets one pass after the action that raises the toast.
    static std::vector<std::string> dialogToasts(StoreView* v) { return toastsOn(v->gameObject().find("Canvas")); }
    // Two frames are enough for the desktop network to end the video and for the dialog to handle
    // the result.
    void watchOne(StoreView* v) {
        v->watch();
        frames(2);
    }
};

// Real-money prices are held in hundredths, so 99 shows as 0.99, while a gold price of 100 shows
// unchanged. The coin image and the currency label exclude each other.
TEST_F(StoreViewTest, PricesShowGoldAsItStandsAndRealMoneyInUnitsWithItsLabel) {
    StoreView* v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_goldNumTxt->text(), "0");
    engine::GameObject* pack = entry(v, 3);  // 99, buyType 2
    EXPECT_EQ(textAt(pack, "bg/buy_but/price_txt"), "0.99");
    EXPECT_TRUE(active(pack, "bg/buy_but/buy_rmb"));
    EXPECT_EQ(textAt(pack, "bg/buy_but/buy_rmb"), "$");
    EXPECT_FALSE(active(pack, "bg/buy_but/Image"));
    engine::GameObject* bag = entry(v, 1);  // 100 gold
    EXPECT_EQ(textAt(bag, "bg/buy_but/price_txt"), "100");
    EXPECT_TRUE(active(bag, "bg/buy_but/Image"));
    EXPECT_FALSE(active(bag, "bg/buy_but/buy_rmb"));
    EXPECT_EQ(textAt(entry(v, 5), "bg/buy_but/price_txt"), "2.99");

    kro::Global::m_curLanguage = kro::res_Location_ch;
    // Fills the tab again, so the label is made under the new language.
    v->showShopItem(1, false);
    frames(1);
    EXPECT_EQ(textAt(entry(v, 3), "bg/buy_but/buy_rmb"), "$") << "the store's currency in either language";
}

TEST_F(StoreViewTest, ListNamesColourTheirFirstBracketedDetail) {
    EXPECT_EQ(StoreView::listName("Power Hammer (Electric) Blueprint"),
              "Power Hammer <color=#C29342>(Electric) Blueprint</color>");
    // The colour starts at the first opening bracket and runs to the next one or to the end of the
    // name. Text from a second bracket on is dropped, and the space before it stays inside the
    // colour tag.
    EXPECT_EQ(StoreView::listName("Saw (Fire) (Mk II)"), "Saw <color=#C29342>(Fire) </color>");
    EXPECT_EQ(StoreView::listName("Gold Coins"), "Gold Coins");

    StoreView* v = open();
    tap(&v->m_button_weapon->gameObject());
    frames(1);
    EXPECT_EQ(v->m_currType, 2);
    EXPECT_TRUE(v->m_pancel->activeSelf());
    EXPECT_FALSE(v->m_pancel_hot->activeSelf());
    EXPECT_EQ(textAt(entry(v, 7), "bg/namebg/name_txt"), "Power Hammer <color=#C29342>(Electric) Blueprint</color>");
    EXPECT_EQ(textAt(entry(v, 7), "bg/des_txt"), GameData::m_shopItemData.at(7).des);
    // The button of the tab shown is switched off and the others stay on.
    EXPECT_FALSE(v->m_button_weapon->interactable());
    EXPECT_TRUE(v->m_button_hot->interactable());
}

// Sold comes from two records: ShopIndex for the pack with id 3, and the home store's count for
// the item of entry 7. The bag does not count, so entry 8 keeps its buy button.
TEST_F(StoreViewTest, SoldEntriesShowTheirMarkInsteadOfTheBuyButton) {
    PlayerData::ShopIndex.set(3);
    store.AddMaterial(kPowerHammerBp, 1);  // in the home store: sold
    PlayerData::m_bagData.Slots(10);
    PlayerData::m_bagData.addMaterial(157, 1, nullptr);  // in the bag only: not sold
    StoreView* v = open();
    EXPECT_TRUE(active(entry(v, 3), "haveSell"));
    EXPECT_FALSE(active(entry(v, 3), "bg/buy_but"));
    EXPECT_FALSE(active(entry(v, 4), "haveSell"));
    tap(&v->m_button_weapon->gameObject());
    frames(1);
    EXPECT_TRUE(active(entry(v, 7), "haveSell"));
    EXPECT_FALSE(active(entry(v, 8), "haveSell"));
    EXPECT_TRUE(active(entry(v, 8), "bg/buy_but"));
}

TEST_F(StoreViewTest, GoldJustEnoughBuysAndLessIsRefusedWithAToast) {
    PlayerData::Gold(499);
    StoreView* v = open();
    tap(&v->m_button_weapon->gameObject());
    frames(1);
    tap(find(entry(v, 7), "bg/buy_but"));
    frames(1);
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Insufficient fund"});
    EXPECT_EQ(PlayerData::Gold(), 499);

    // The dialog is still open, so this also shows that a purchase tests the gold held at the
    // moment of the tap and not the sum at opening.
    PlayerData::Gold(500);
    tap(find(entry(v, 7), "bg/buy_but"));
    frames(1);
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(owned(kPowerHammerBp), 1);
    EXPECT_EQ(v->m_goldNumTxt->text(), "0");
    EXPECT_TRUE(active(entry(v, 7), "haveSell"));
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "");  // bought at home
}

TEST_F(StoreViewTest, APackBoughtThroughTheDesktopStoreIsGrantedAndShownSold) {
    // Also removes the slot's game file, so the savedGame check at the end can only find one
    // written after this point.
    fullGame();
    StoreView* v = open();
    tap(find(entry(v, 5), "bg/buy_but"));
    EXPECT_EQ(PlayerData::Gold(), 0);  // nothing before the store answers
    // The store's answer reaches the camera in a later frame; the gold, the text and the sold mark
    // all follow from it.
    frames(2);
    EXPECT_EQ(PlayerData::Gold(), 400);
    EXPECT_EQ(v->m_goldNumTxt->text(), "400");
    EXPECT_TRUE(active(entry(v, 5), "haveSell"));
    EXPECT_TRUE(savedGame());
}

TEST_F(StoreViewTest, TheFreeCoinPanelShowsTheCoinTabAndAnyTabHidesIt) {
    StoreView* v = open();
    tap(&v->m_button_freeCoin->gameObject());
    frames(1);
    EXPECT_TRUE(v->m_getFreeCoin->activeSelf());
    // Free coins are a tab of their own, type 4, with its entries in the shared content.
    EXPECT_EQ(v->m_currType, 4);
    EXPECT_EQ(textAt(entry(v, 17), "bg/namebg/name_txt"), "Gold Coins <color=#C29342>(100)</color>");
    tap(&v->m_button_hot->gameObject());
    frames(1);
    EXPECT_FALSE(v->m_getFreeCoin->activeSelf());
}

TEST_F(StoreViewTest, FiveVideosADayPayFiveGoldEachAndTheSixthIsRefused) {
    StoreView* v = open();
    for (int i = 0; i < 5; ++i) watchOne(v);
    EXPECT_EQ(PlayerData::Gold(), 25);
    EXPECT_EQ(PlayerData::m_watchNum, 5);
    watchOne(v);
    EXPECT_EQ(PlayerData::Gold(), 25);
    // Toasts stand in the order they were raised: the refusal is last and the first reward's
    // message is still showing.
    EXPECT_EQ(dialogToasts(v).back(), "Daily limit reached!");
    EXPECT_EQ(dialogToasts(v).front(), "Get five coins!");

    // The count is of one calendar date: the same day of another month starts afresh.
    *PlayerData::m_lastWatchTime -= std::chrono::hours(24 * 31);
    // With the last watch moved to another date the count restarts, so this video is number 1 and
    // brings the gold from 25 to 30.
    watchOne(v);
    EXPECT_EQ(PlayerData::Gold(), 30);
    EXPECT_EQ(PlayerData::m_watchNum, 1);
}

TEST_F(StoreViewTest, AVideoClosedEarlyOrFailedPaysNothingAndEachPaysOnce) {
    StoreView* v = open();
    // One outcome is used up per video, in this order. With the script empty, the video further
    // down plays through and pays.
    ads.script({Video::closedWithoutReward, Video::showFailed, Video::notReady});
    for (int i = 0; i < 3; ++i) {
        watchOne(v);
        EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Failed!"}) << i;
        seconds(2.2f);  // the toast goes before the next video
    }
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_TRUE(AdsScript::mVideoCallback.empty());

    // Taps while a video plays start no second one and add no second handler.
    v->watch();
    v->watch();
    // Two calls to watch leave one handler, so the reward two frames later is 5 gold and not 10.
    EXPECT_EQ(AdsScript::mVideoCallback.size(), 1u);
    frames(2);
    EXPECT_EQ(PlayerData::Gold(), 5);
    EXPECT_TRUE(AdsScript::mVideoCallback.empty());
}

TEST_F(StoreViewTest, AVideoThatEndsAfterTheDialogPaysNothing) {
    StoreView* v = open();
    v->watch();
    // Closes the dialog before a frame has passed, so the video is still running. Its handler has
    // to be gone afterwards, or a late result would reach a closed dialog.
    v->Exit();
    frames(3);
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_TRUE(AdsScript::mVideoCallback.empty());
}

TEST_F(StoreViewTest, TheFollowButtonOpensTheMakersPageOfTheSettings) {
    engine::Settings::instance().setString(FaceBookUtils::kPageUrlKey, "https://social.example/ashvale");
    StoreView* v = open();
    EXPECT_EQ(textAt(&v->gameObject(), "Canvas/rootOne/but_follow/Text"), "Follow us");
    // Starts the capture just before the tap, so the entry found comes from the button and not
    // from opening the dialog.
    engine::log::Capture c;
    tap(find(&v->gameObject(), "Canvas/rootOne/but_follow"));
    EXPECT_TRUE(c.has(engine::log::Level::info, {"url: open \"https://social.example/ashvale\""}));
}

}  // namespace
