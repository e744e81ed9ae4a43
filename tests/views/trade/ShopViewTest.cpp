// The trade dialog on its real template and the real items, for a trader made here: the offer cells,
// the quantity's steps and its cap at the stock, barter (fractional needs rounded up, refused without
// room), gold (exactly enough buys), pieces bought or asked for several at a time, sold-out offers, an
// offer that leaves, a trader without offers, and the talk cinema's show-shop event that opens the
// dialog through the bus.
#include <gtest/gtest.h>

#include "actors/npcs/NpcScript.h"
#include "data/Cinema_FrameEvent.h"
#include "engine/ui/Button.h"
#include "views/trade/ShopView.h"
#include "views/trade/TradeViewTest.h"

namespace {

// Items of assets/xmlData/materials_en.xml.
constexpr int32_t scrap = 5, wood = 9, nails = 11, rawMeat = 15, roastMeat = 79, jacket = 38, fireAxe = 59;

// Builds one trader record. The stock is a float and may carry a fraction, price is in gold for
// one piece, and step is both the first quantity and what plus and minus move by. The needs are
// for one piece too: 0.5 scrap at a quantity of 3 asks for 1.5.
std::shared_ptr<NpcMateria> offer(int32_t item, float stock, int32_t price, int32_t step,
                                  std::vector<MateriaPairs> needs = {}, bool willRemove = false) {
    auto m = std::make_shared<NpcMateria>();
    // The third value marks an offer that leaves the trader once it is sold out; without it the
    // offer stays with a stock of 0.
    m->m_owned = {item, stock, willRemove};
    m->m_need = std::move(needs);
    m->price = price;
    m->addNum = step;
    return m;
}

class ShopViewTest : public testing_support::TradeViewTest {
protected:
    // Made after the base fixture's constructor has run, so the item table and the controller are
    // already there.
    NpcScript* npc = eng.createObject("Hank")->addComponent<NpcScript>();

    // Ten slots are the default for these tests; a test that needs another size sets it before it
    // opens the dialog.
    ShopViewTest() { PlayerData::m_bagData.Slots(10); }
    // Runs before the base fixture is torn down, so the dialog goes and a frame passes while the
    // view manager is still in place.
    ~ShopViewTest() override {
        UIManager::DestoryAllByType(kro::UI::ui_view_dialg_shopView);
        frames(1);
    }

    // The offers must be set before the first frame, because that frame turns them into the
    // current offers the dialog lists. Gives null when no view is on top or the top one has no
    // ShopView.
    ShopView* open(std::vector<std::shared_ptr<NpcMateria>> offers) {
        npc->m_npcMaterias = std::move(offers);
        frames(1);  // the trader's first frame makes its current offers
        npc->invokeShop();
        frames(2);
        return dynamic_cast<ShopView*>(top() ? top()->getComponent<ShopView>() : nullptr);
    }
    std::string deal(ShopView* v, const std::string& path) const { return textAt(v->m_dealBg.get(), path); }
    // The path must lead to an object with a Button, since neither lookup is checked for null.
    bool interactable(ShopView* v, const std::string& path) const {
        return find(v->m_dealBg.get(), path)->getComponent<engine::ui::Button>()->interactable();
    }
    // Steps one frame first, so a toast raised by the call just before is already on the dialog's
    // own canvas. Every use therefore moves time on a little.
    std::vector<std::string> dialogToasts(ShopView* v) {
        frames(1);
        return toastsOn(v->gameObject().find("Canvas"));
    }
    static int32_t inBag(int32_t id) { return PlayerData::m_bagData.numOfMaterial(id); }
};

TEST_F(ShopViewTest, OpensOnTheFirstOfferWithTheTradersCellsAndTheBagsGold) {
    PlayerData::Gold(75);
    ShopView* v = open({offer(wood, 20.7f, 2, 1), offer(jacket, 2, 60, 1), offer(fireAxe, 1, 150, 1)});
    ASSERT_NE(v, nullptr);
    // The grid is filled up to whole rows of four: three offers make one row, and its fourth cell
    // holds the item index -1.
    ASSERT_EQ(v->m_npcSlot.size(), 4u);
    EXPECT_EQ(v->m_npcSlot[0].m_num, 20) << "the stock without its fraction";
    EXPECT_EQ(v->m_npcSlot[0].m_Durability, -1);
    EXPECT_GT(v->m_npcSlot[1].m_Durability, 0) << "equipment shows a full bar";
    EXPECT_EQ(v->m_npcSlot[2].m_Durability, -1) << "weapons show none";
    EXPECT_EQ(v->m_npcSlot[3].m_Dataidx, -1);
    EXPECT_EQ(v->NpcCellNum(), 1);
    EXPECT_EQ(v->ScrollCellNum(), 4) << "10 slots in rows of 4, and a row of locked cells";
    EXPECT_EQ(v->m_goldText->text(), "75");
    EXPECT_EQ(v->m_dealMateria->m_owned.m_MateriaIdx, wood);
    EXPECT_EQ(deal(v, "IconName"), "Wood");
    EXPECT_EQ(deal(v, "needBg/btn/btnBuy/price"), "2");
    EXPECT_FALSE(find(v->m_dealBg.get(), "needBg")->child(1)->activeSelf()) << "no needs, one row";
}

// With a step of 5 and a stock of 12 the quantity runs 5, 10, 12. Going down subtracts from the
// capped value, so 12 becomes 7 and not 10.
TEST_F(ShopViewTest, TheQuantityMovesInStepsFromOneStepUpToTheStock) {
    ShopView* v = open({offer(nails, 12, 1, 5), offer(scrap, 3, 1, 5)});
    EXPECT_EQ(v->m_dealNum, 5);
    EXPECT_FALSE(interactable(v, "needBg/num/btnRed"));
    v->keyMinus();
    EXPECT_EQ(v->m_dealNum, 5) << "never below one step";
    v->keyPlus();
    EXPECT_EQ(v->m_dealNum, 10);
    EXPECT_TRUE(interactable(v, "needBg/num/btnRed"));
    v->keyPlus();
    EXPECT_EQ(v->m_dealNum, 12) << "15 capped at the stock";
    EXPECT_EQ(deal(v, "needBg/num/txtNum"), "12");
    EXPECT_FALSE(interactable(v, "needBg/num/btnAdd"));
    v->keyMinus();
    EXPECT_EQ(v->m_dealNum, 7);

    // The step of 5 is more than the stock of 3, so the quantity starts at 3 and plus is off at
    // once. Buying all three at 1 gold leaves 7 of 10.
    v->ChooseItem(scrap, 3);
    EXPECT_EQ(v->m_dealNum, 3) << "the first quantity is capped at a stock below one step";
    EXPECT_FALSE(interactable(v, "needBg/num/btnAdd"));
    PlayerData::Gold(10);
    v->GoldBuyItem();
    EXPECT_EQ(inBag(scrap), 3);
    EXPECT_EQ(PlayerData::Gold(), 7);
}

TEST_F(ShopViewTest, FractionalNeedsShowAsTheyAreAndAreRoundedUpWhenTestedAndTaken) {
    ShopView* v = open({offer(nails, 30, 1, 3, {{scrap, 0.5f, false}})});
    EXPECT_EQ(v->m_dealNum, 3);
    // The first cell of the first row of needs.
    engine::GameObject* cell = find(v->m_dealBg.get(), "needBg")->child(0)->child(0);
    EXPECT_EQ(textAt(cell, "Text2"), "1.5");
    // One scrap would pass if 1.5 were rounded down, so the refusal shows that the test rounds up
    // to 2, the same amount that is taken later.
    PlayerData::m_bagData.addMaterial(scrap, 1, nullptr);
    v->BuyItem();
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Insufficient quantity!"});
    EXPECT_EQ(inBag(nails), 0);
    EXPECT_EQ(inBag(scrap), 1);

    PlayerData::m_bagData.addMaterial(scrap, 1, nullptr);
    v->BuyItem();
    EXPECT_EQ(inBag(nails), 3);
    EXPECT_EQ(inBag(scrap), 0) << "1.5 takes 2";
    EXPECT_FLOAT_EQ(v->m_dealMateria->m_owned.m_MateriaNum, 27);
    EXPECT_EQ(v->m_npcSlot[0].m_num, 27);
}

// The 50 wood cover the need of 2, so lack of room is the one reason left to refuse. Taking 2
// would still leave 48 in the single slot and no place for the meat, so room has to be tested
// before anything is taken.
TEST_F(ShopViewTest, ABarterIsRefusedWhenTheBagHasNoRoomForWhatItBuys) {
    PlayerData::m_bagData.Slots(1);
    PlayerData::m_bagData.addMaterial(wood, 50, nullptr);  // the one slot is full
    ShopView* v = open({offer(rawMeat, 5, 3, 1, {{wood, 2, false}})});
    v->BuyItem();
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Not enough Slot"});
    EXPECT_EQ(inBag(wood), 50) << "nothing taken";
    EXPECT_EQ(inBag(rawMeat), 0);
    EXPECT_FLOAT_EQ(v->m_dealMateria->m_owned.m_MateriaNum, 5);
}

TEST_F(ShopViewTest, GoldExactlyEnoughBuysAndOneLessIsRefused) {
    ShopView* v = open({offer(roastMeat, 8, 12, 1), offer(rawMeat, 5, 5, 1)});
    int buyEvents = 0;
    // Counts the buy event: none for a refused deal, and one for a deal of two pieces, so it is
    // sent per purchase and not per piece.
    kro::BroadcastCenter::addListener(kro::Common::GameData::BROADCAST_BuyEvent,
                                      [&buyEvents](const std::string&, kro::DataBundle*) { ++buyEvents; });
    // Two pieces at 12 cost 24, which makes 23 the largest sum that must be refused.
    v->keyPlus();
    PlayerData::Gold(23);
    v->GoldBuyItem();
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Insufficient fund"});
    EXPECT_EQ(PlayerData::Gold(), 23);
    EXPECT_EQ(buyEvents, 0);

    PlayerData::Gold(24);
    v->GoldBuyItem();
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(inBag(roastMeat), 2);
    EXPECT_EQ(buyEvents, 1);
    EXPECT_EQ(v->m_goldText->text(), "0");
    EXPECT_EQ(v->m_dealNum, 1) << "chosen again at one step";
    EXPECT_EQ(v->m_npcSlot[0].m_num, 6);
}

// Equipment and weapons fill an entry per piece, so both directions must handle more than one
// entry: two jackets at 60 take 120 of 200 gold, and one nail for two axes must empty two entries.
TEST_F(ShopViewTest, PiecesBoughtTogetherAllReachTheBagAndPiecesAskedForAreTakenFromEveryEntry) {
    PlayerData::Gold(200);
    ShopView* v = open({offer(jacket, 3, 60, 1), offer(nails, 20, 1, 1, {{fireAxe, 2, false}})});
    v->keyPlus();
    v->GoldBuyItem();
    EXPECT_EQ(inBag(jacket), 2) << "two jackets for the gold of two";
    EXPECT_EQ(PlayerData::Gold(), 80);

    PlayerData::m_bagData.addMaterial(fireAxe, 1, nullptr);
    PlayerData::m_bagData.addMaterial(fireAxe, 1, nullptr);
    v->ChooseItem(nails, 20);
    v->BuyItem();
    EXPECT_EQ(inBag(nails), 1);
    EXPECT_EQ(inBag(fireAxe), 0) << "both axes, each its own entry";
}

// The wood has no stock from the start but is not marked to go, so it stays listed and refuses
// both gold and barter. The axe is marked, so buying its last piece shortens the trader's current
// list from two to one.
TEST_F(ShopViewTest, ASoldOutOfferStaysAndRefusesAndOneMarkedToGoLeavesForTheFirst) {
    PlayerData::Gold(1000);
    ShopView* v = open({offer(wood, 0, 2, 1), offer(fireAxe, 1, 150, 1, {}, true)});
    v->GoldBuyItem();
    v->BuyItem();
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Sold Out!"}) << "the same toast once while it shows";
    seconds(2.2f);
    v->BuyItem();
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Sold Out!"}) << "and again once it has gone";
    EXPECT_EQ(v->m_npcSlot[0].m_num, 0);

    v->ChooseItem(fireAxe, 1);
    v->GoldBuyItem();
    EXPECT_EQ(inBag(fireAxe), 1);
    EXPECT_EQ(npc->m_npcCurMaterias.size(), 1u);
    EXPECT_EQ(v->m_npcSlot[1].m_Dataidx, -1) << "gone from the grid";
    EXPECT_EQ(v->m_dealMateria->m_owned.m_MateriaIdx, wood) << "the first offer is chosen";
}

// With no offers there is no chosen record, so the handlers of the buttons must all cope with a
// null m_dealMateria.
TEST_F(ShopViewTest, ATraderWithoutOffersOpensWithNoDealAndItsButtonsDoNothing) {
    PlayerData::Gold(100);
    ShopView* v = open({});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_dealMateria, nullptr);
    EXPECT_FALSE(v->m_dealBg->activeSelf());
    EXPECT_EQ(v->NpcCellNum(), 0);
    v->BuyItem();
    v->GoldBuyItem();
    v->keyPlus();
    EXPECT_EQ(PlayerData::Gold(), 100);
    EXPECT_TRUE(dialogToasts(v).empty());
}

TEST_F(ShopViewTest, TheShowShopEventOfTheTradersOwnCinemaOpensItsOffers) {
    npc->m_npcMaterias = {offer(wood, 20, 2, 1)};
    // Makes the current offers before any event comes, as open() does; this test goes through the
    // event listener instead of invokeShop.
    frames(1);
    npc->m_triggerCinemaIdx = 60;
    npc->CinemaShopEventListener(61, kro::Cinema_FrameEvent_showShop);
    npc->CinemaShopEventListener(60, kro::Cinema_FrameEvent_showTeammate);
    // Longer than the opening delay, so an empty top means that nothing was scheduled, not that it
    // is still to come. Both the cinema index and the event must match.
    seconds(0.2f);
    EXPECT_EQ(top(), nullptr) << "another cinema's or another event";
    npc->CinemaShopEventListener(60, kro::Cinema_FrameEvent_showShop);
    frames(1);
    EXPECT_EQ(top(), nullptr) << "0.05 s later";
    seconds(0.1f);
    ASSERT_NE(top(), nullptr);
    auto* v = top()->getComponent<ShopView>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_npc.get(), npc);
    // Sharing the record is what lets a purchase in the dialog lower the trader's own stock.
    EXPECT_EQ(v->m_dealMateria, npc->m_npcCurMaterias[0]) << "the trader's own record, not a copy";
}

}  // namespace
