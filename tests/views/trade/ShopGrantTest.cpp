// The shop's grants on the real shop table (English) and items: gold entries, packs with their blueprint
// refunds, one-time marks, the store's purchase results (only a success for a purchase the game started,
// once) and the purchases replayed from the pending-purchase entry by the save's load.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/io/Files.h"
#include "framework/BroadcastCenter.h"
#include "state/PlayerSaveFile.h"
#include "views/trade/ShopTest.h"

namespace {

using kro::Common::GameData;
using Answer = platform::DesktopAndroidSide::Answer;

constexpr int32_t kMechCrossbowBp = 155, kTripleCrossbowBp = 159, kLongbowBp = 160;

class ShopGrantTest : public testing_support::ShopTest {
protected:
    int buys = 0, slotChanges = 0;

    ShopGrantTest() {
        kro::BroadcastCenter::addListener(GameData::BROADCAST_BuyEvent,
                                          [this](const std::string&, kro::DataBundle*) { ++buys; });
        kro::BroadcastCenter::addListener(GameData::BROADCAST_BagSlotChange,
                                          [this](const std::string&, kro::DataBundle*) { ++slotChanges; });
    }
    // A purchase the game started, and the store's answer to it.
    void buyWithAnswer(int32_t id, const std::string& answer) {
        android.script({Answer::none});
        kro::Common::androidMethd::Pauches(id, "sku", "pack", 299, 0);
        camera->PauchesComplete(answer);
    }
    // What pack 5 gives besides its blueprints.
    void expectPackFiveItems(int32_t times) const {
        EXPECT_EQ(owned(104), times);
        EXPECT_EQ(owned(108), times);
        EXPECT_EQ(owned(109), times);
        EXPECT_EQ(owned(103), 60 * times);
    }
};

TEST_F(ShopGrantTest, PackFiveGivesItsGoldBlueprintsAndItemsAndASecondGrantRefundsTheBlueprints) {
    control->grantPack(5);
    EXPECT_EQ(PlayerData::Gold(), 400);
    for (int32_t bp : {kMechCrossbowBp, kTripleCrossbowBp, kLongbowBp}) EXPECT_EQ(owned(bp), 1) << bp;
    expectPackFiveItems(1);
    EXPECT_TRUE(PlayerData::ShopIndex.has(5));

    // Gold and items again; 159 and 160 come back as the prices of entries 10 and 11; 155 neither.
    control->grantPack(5);
    EXPECT_EQ(PlayerData::Gold(), 400 + 400 + 450 + 450);
    for (int32_t bp : {kMechCrossbowBp, kTripleCrossbowBp, kLongbowBp}) EXPECT_EQ(owned(bp), 1) << bp;
    expectPackFiveItems(2);
}

TEST_F(ShopGrantTest, BagSlotsComeFromEntryOneWithTheBroadcastAndFromPackThreeWithout) {
    PlayerData::m_bagData.Slots(10);
    PlayerData::Gold(100);
    control->buyCommodity(1);
    EXPECT_EQ(PlayerData::m_bagData.Slots(), 20);
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(slotChanges, 1);
    control->grantPack(3);
    EXPECT_EQ(PlayerData::m_bagData.Slots(), 30);
    EXPECT_EQ(PlayerData::Gold(), 200);
    EXPECT_EQ(slotChanges, 1);
}

TEST_F(ShopGrantTest, GoldEntriesTakeThePriceOnlyWhenTheGoldReachesIt) {
    PlayerData::Gold(449);
    control->buyCommodity(10);  // 450
    EXPECT_EQ(PlayerData::Gold(), 449);
    EXPECT_EQ(owned(kTripleCrossbowBp), 0);
    EXPECT_EQ(buys, 1);        // the broadcast goes out all the same
    control->buyCommodity(5);  // a real-money entry is no gold purchase
    EXPECT_EQ(PlayerData::Gold(), 449);

    // Entry 2 with its blueprint owned keeps the price and gives nothing.
    store.AddMaterial(241, 1);
    PlayerData::Gold(300);
    control->buyCommodity(2);
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(owned(241), 1);
    EXPECT_EQ(owned(231), 0);
}

TEST_F(ShopGrantTest, OneTimeMarksOfIdsThirtyTwoApartStayApart) {
    GameData::m_shopItemData[35] = GameData::m_shopItemData.at(3);
    GameData::m_shopItemData[35].id = 35;
    control->grantPack(3);
    EXPECT_TRUE(PlayerData::ShopIndex.has(3));
    EXPECT_FALSE(PlayerData::ShopIndex.has(35));
}

TEST_F(ShopGrantTest, ASuccessAtHomeGrantsSavesAndBroadcastsOnce) {
    fullGame();
    buyWithAnswer(5, "5,1");
    EXPECT_EQ(PlayerData::Gold(), 400);
    EXPECT_EQ(buys, 1);
    EXPECT_TRUE(savedGame());
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "");

    // The store reports it again: no order is open, nothing more is granted.
    camera->PauchesComplete("5,1");
    EXPECT_EQ(PlayerData::Gold(), 400);
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(hudToasts(), std::vector<std::string>{"Transaction FAILLED!"});
}

TEST_F(ShopGrantTest, EveryOtherAnswerOnlyShowsTheFailure) {
    struct Case {
        const char* name;
        int32_t started;  // the purchase the game started, -1 none
        const char* answer;
    };
    for (const Case& c : {Case{"failure", 5, "5,0"}, Case{"cancel", 5, "5,2"}, Case{"never started", -1, "5,1"},
                          Case{"another entry", 6, "5,1"}, Case{"gold entry", 7, "7,1"},
                          Case{"unknown entry", 99, "99,1"}, Case{"garbled", 5, "5,1,"}, Case{"empty", 5, ""}}) {
        // Each case's toast stands alone: the last one is taken off the HUD (the same text would not stack).
        for (auto& t : hudCanvas->children()) eng.destroy(t.get());
        if (c.started >= 0) kro::Common::androidMethd::Pauches(c.started, "sku", "pack", 299, 0);
        const size_t before = hudToasts().size();
        camera->PauchesComplete(c.answer);
        EXPECT_EQ(PlayerData::Gold(), 0) << c.name;
        EXPECT_EQ(owned(kTripleCrossbowBp), 0) << c.name;
        EXPECT_EQ(buys, 0) << c.name;
        EXPECT_EQ(hudToasts().size(), before + 1) << c.name;
        EXPECT_EQ(hudToasts().back(), "Transaction FAILLED!") << c.name;
    }
    EXPECT_FALSE(savedGame());
}

TEST_F(ShopGrantTest, ASuccessAwayIsRecordedUntilTheNextSave) {
    fullGame();
    atHome(false);
    buyWithAnswer(17, "17,1");
    EXPECT_EQ(PlayerData::Gold(), 100);
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "17");
    EXPECT_FALSE(savedGame());
    ASSERT_TRUE(PlayerData::saveToFile());
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "");
}

TEST_F(ShopGrantTest, TheDesktopStoreAnswersAPurchaseOnTheNextFrame) {
    fullGame();
    android.script({Answer::duplicate});
    kro::Common::androidMethd::Pauches(18, "com.duskhaven.gold_400", "Gold Coins (400)", 299, 0);
    frames(2);
    EXPECT_EQ(PlayerData::Gold(), 400);
    EXPECT_EQ(hudToasts(), std::vector<std::string>{"Transaction FAILLED!"});  // the second report
}

// The load of a save replays what was bought away from home after it.
class PendingReplayTest : public ShopGrantTest {
protected:
    std::string settingsFile = (engine::App::persistentDataPath() / "settings.json").string();

    // The player saved at home, then bought these away from home, and the game ended.
    void boughtAwayAfterASave(std::initializer_list<int32_t> ids) {
        fullGame();
        ASSERT_TRUE(PlayerData::saveToFile());
        for (int32_t id : ids) PlayerSaveFile::addPendingPurchase(id);
        PlayerData::resetState();
    }
};

TEST_F(PendingReplayTest, EachPendingPackIsGrantedInOrderAndTheSaveEmptiesTheEntry) {
    boughtAwayAfterASave({5, 17, 5});
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::Gold(), 400 + 100 + 400 + 450 + 450);
    expectPackFiveItems(2);
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "");
    EXPECT_EQ(buys, 2);  // the two refunds; the replay itself broadcasts nothing

    // The save holds them: a second load grants nothing.
    PlayerData::resetState();
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::Gold(), 1800);
}

TEST_F(PendingReplayTest, TheReplayRefundsByEntryInEveryLanguage) {
    // The Chinese shop table names the entries differently; the refund follows the entry's id.
    for (auto& [id, item] : GameData::m_shopItemData) item.name = "条目" + std::to_string(id);
    fullGame();
    store.AddMaterial(kTripleCrossbowBp, 1);
    ASSERT_TRUE(PlayerData::saveToFile());
    PlayerSaveFile::addPendingPurchase(5);
    PlayerData::resetState();
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::Gold(), 400 + 450);
    EXPECT_EQ(owned(kTripleCrossbowBp), 1);
}

TEST_F(PendingReplayTest, BadPiecesAndGoldEntriesArePassedOver) {
    fullGame();
    ASSERT_TRUE(PlayerData::saveToFile());
    engine::Settings::instance().setString(kro::Global::mCurSavePath, "17,,x,7,99,-3,17");
    PlayerData::resetState();
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::Gold(), 200);
    EXPECT_EQ(owned(156), 0);  // entry 7 is sold for gold
}

TEST_F(PendingReplayTest, APendingPackIsGrantedOnceWhenTheStoreCannotBeClearedAfterTheSave) {
    boughtAwayAfterASave({5});
    // The store's file cannot be replaced: the full save after the replay holds the pack, the entry stays.
    std::filesystem::create_directories(settingsFile + ".tmp/x");
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::Gold(), 400);
    std::filesystem::remove_all(settingsFile + ".tmp");

    // The next run reads the store as it stands on disk, with the pack still listed.
    engine::Settings::instance().open(settingsFile);
    ASSERT_EQ(PlayerSaveFile::pendingPurchases(), "5");
    PlayerData::resetState();
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::Gold(), 400);
    EXPECT_EQ(owned(103), 60);

    // A later purchase away from home is still granted by the load after it.
    PlayerSaveFile::addPendingPurchase(17);
    PlayerData::resetState();
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::Gold(), 500);
}

}  // namespace
