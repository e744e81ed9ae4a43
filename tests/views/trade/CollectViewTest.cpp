// The pick-up dialog on its real template and the real items: the cells of both grids, picking one
// stack, collect-all with and without room, the collect lesson's exit, the task reward's confirmation,
// discarding, and the controls it switches off while it is open.
#include <gtest/gtest.h>

#include "engine/input/VirtualJoystick.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "state/Weapon.h"
#include "support/HudOf.h"
#include "support/PlayLayer.h"
#include "views/trade/CollectView.h"
#include "views/trade/TradeViewTest.h"

namespace {

// Items of assets/xmlData/materials_en.xml.
constexpr int32_t stone = 0, wood = 9, herb = 13, machete = 33, bearPaw = 67;  // bear paws stack by 10

// Fixture for the dialog's tests. The constructor wires a joystick and a player with a collider
// into the game, open() loads the dialog and registers a recorder on its close callback, and the
// tests then compare the bag, the dialog's own maps and `handed`. A test that needs a tight bag or
// another task index sets it before open(), because the constructor's values suit the ordinary
// case with plenty of room.
class CollectViewTest : public testing_support::TradeViewTest {
protected:
    engine::VirtualJoystick* stick = nullptr;
    engine::CircleCollider2D* collider = nullptr;
    std::vector<std::map<int32_t, int32_t>> handed;  // what each close callback was told

    CollectViewTest() {
        stick = eng.createObject("stick_move", hudCanvas)->addComponent<engine::VirtualJoystick>();
        // The HUD's widgets must hold this very stick, so that its enabled flag shows what the
        // dialog does to the controls.
        testing_support::widgetsOf(*testing_support::hudOf(control)).m_moveStick.reset(stick);
        auto* role = eng.createObject("role");
        collider = role->addComponent<engine::CircleCollider2D>();
        control->attachPlayer(role->addComponent<PlayerLogic>());
        PlayerData::m_bagData.Slots(10);
        PlayerData::curActivedMainTaskIdx = 5;  // past the collect lesson's tasks
    }
    // A dialog still open hands its goods to this fixture's recorder as it goes.
    ~CollectViewTest() override {
        // This has to run in the destructor's body: the close callback captures `this` and writes
        // to `handed`, which is destroyed as soon as the body ends. The frame after it lets the
        // removal finish.
        UIManager::DestoryAllByType(kro::UI::ui_view_dialg_collectView);
        frames(1);
    }

    // Loads the dialog and fills it, returning null if what was loaded is not a CollectView. The
    // callback and the task flag are set before the goods go in, and the half second lets the
    // panel slide in, which the collider's state depends on.
    CollectView* open(std::map<int32_t, int32_t> goods, bool fromTask = false) {
        auto* v = dynamic_cast<CollectView*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_collectView, nullptr));
        if (!v) return nullptr;
        // Stores a copy of what was left, so a test can read it after the dialog is gone. An empty
        // map means that everything was taken.
        v->m_onclose += [this](const std::map<int32_t, int32_t>& left) { handed.push_back(left); };
        v->isFromTask = fromTask;
        v->setPickItem(std::move(goods), !fromTask);
        seconds(0.5f);
        return v;
    }
    // Reduces slots to pairs of item id and count, in grid order, so whole grids can be compared
    // at once. An empty cell comes out as {-1, 0}.
    static std::vector<std::pair<int32_t, int32_t>> cells(const std::vector<slotItem>& slots) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& s : slots) out.emplace_back(s.m_Dataidx, s.m_num);
        return out;
    }
    std::vector<std::string> dialogToasts(CollectView* v) const { return toastsOn(v->gameObject().find("Canvas")); }
    static int32_t inBag(int32_t id) { return PlayerData::m_bagData.numOfMaterial(id); }
    // The picked grid's first row object, as the list drew it.
    static engine::GameObject* pickedCell(CollectView* v, size_t i) { return v->m_pickView->getCellAtIdx(0)->child(i); }
};

TEST_F(CollectViewTest, GoodsAreCutIntoStacksAndPiecesKeepOneCellWithAFullBar) {
    // The 25 bear paws become stacks of 10, 10 and 5, while both machetes share one cell. That
    // makes four filled cells, and two empty ones complete the second row.
    CollectView* v = open({{bearPaw, 25}, {machete, 2}});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(cells(v->m_pickedSlot), (std::vector<std::pair<int32_t, int32_t>>{
                                          {machete, 2}, {bearPaw, 10}, {bearPaw, 10}, {bearPaw, 5}, {-1, 0}, {-1, 0}}));
    // Six cells in two rows means three to a row, so child 1 of row 1, checked below, is cell 1 *
    // 3 + 1 = 4, the first empty one.
    EXPECT_EQ(v->PickCellNum(), 2);
    engine::GameObject* first = pickedCell(v, 0);
    EXPECT_TRUE(first->find("njd")->activeSelf());
    EXPECT_FLOAT_EQ(first->find("njd")->getComponent<engine::ui::Image>()->fillAmount(), 1) << "a full bar";
    EXPECT_EQ(textAt(first, "Text"), "2");
    EXPECT_FALSE(pickedCell(v, 1)->find("njd")->activeSelf());
    EXPECT_FALSE(v->m_pickView->getCellAtIdx(1)->child(1)->find("icon")->activeSelf()) << "padding";
    EXPECT_FALSE(stick->enabled());
    EXPECT_FALSE(collider->enabled()) << "off once the panel has slid in";
}

TEST_F(CollectViewTest, TheBagGridEndsInTwoRowsOfLockedCells) {
    PlayerData::m_bagData.Slots(23);
    PlayerData::m_bagData.addMaterial(wood, 60, nullptr);
    CollectView* v = open({{stone, 1}});
    // The grid has five cells to a row: 23 slots need five rows, and the two locked rows make
    // seven.
    EXPECT_EQ(v->ScrollCellNum(), 7);
    ASSERT_EQ(v->m_usedSlot.size(), 23u);
    // Wood stacks by 50, so 60 pieces take two slots, which is also the 2 in "2/23".
    EXPECT_EQ(cells(v->m_usedSlot)[0], (std::pair<int32_t, int32_t>{wood, 50}));
    EXPECT_EQ(cells(v->m_usedSlot)[1], (std::pair<int32_t, int32_t>{wood, 10}));
    EXPECT_EQ(v->m_SlotText->text(), "2/23");
    engine::GameObject* row4 = v->m_listView->getCellAtIdx(4);
    ASSERT_NE(row4, nullptr);
    // Cells count from zero: 4 * 5 + 2 = 22 is the 23rd and last slot, and the next cell is the
    // first locked one.
    EXPECT_FALSE(row4->child(2)->find("lock")->activeSelf()) << "cell 22 is the last slot";
    EXPECT_TRUE(row4->child(3)->find("lock")->activeSelf());
}

TEST_F(CollectViewTest, PickingAStackTakesWhatFitsAndLeavesTheRest) {
    // With a single slot holding 6 bear paws, there is room for 4 more paws and for no other item.
    PlayerData::m_bagData.Slots(1);
    PlayerData::m_bagData.addMaterial(bearPaw, 6, nullptr);
    CollectView* v = open({{bearPaw, 10}, {herb, 3}});
    v->PickItem(bearPaw, 10);  // the open stack takes 4
    EXPECT_EQ(inBag(bearPaw), 10);
    // The bag took 4 of the 10 offered, and the remaining 6 stay in the dialog's map.
    EXPECT_EQ(v->m_pickedItem.at(bearPaw), 6);
    v->PickItem(herb, 3);
    frames(1);
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"No room left in the bag!"});
    EXPECT_EQ(v->m_pickedItem.at(herb), 3);
    EXPECT_TRUE(handed.empty()) << "the dialog stays open";
}

TEST_F(CollectViewTest, CollectAllWithRoomClosesAndHandsOverNothingOnce) {
    CollectView* v = open({{wood, 30}, {herb, 2}});
    v->keyCollectAll();
    frames(1);
    EXPECT_EQ(inBag(wood), 30);
    EXPECT_EQ(inBag(herb), 2);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_TRUE(handed[0].empty());
    EXPECT_EQ(top(), nullptr);
    EXPECT_TRUE(stick->enabled());
    EXPECT_TRUE(collider->enabled());
}

TEST_F(CollectViewTest, CollectAllWithoutRoomForEverythingKeepsTheRestOnOffer) {
    // One slot holds 50 of the 70 wood, which leaves 20 wood and no place for the herbs.
    PlayerData::m_bagData.Slots(1);
    CollectView* v = open({{wood, 70}, {herb, 2}});
    v->keyCollectAll();
    frames(1);
    EXPECT_EQ(inBag(wood), 50);
    EXPECT_EQ(v->m_pickedItem, (std::map<int32_t, int32_t>{{wood, 20}, {herb, 2}}));
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Please add Slot."});
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(top(), &v->gameObject());

    // The slot is already full, so neither pick moves anything. Emptying the map by hand then
    // imitates a grid whose goods are all gone, and flushPickedItem() redraws it from that map.
    v->PickItem(wood, 20);
    v->PickItem(herb, 2);
    v->m_pickedItem.clear();  // everything picked (the bag took no more)
    v->flushPickedItem();
    v->keyCollectAll();
    frames(1);
    // Reads the last toast, since earlier ones may still be on the canvas.
    EXPECT_EQ(dialogToasts(v).back(), "No room left in the bag!") << "the grid has shown goods";
}

TEST_F(CollectViewTest, TheCollectLessonLeavesOnceThroughTheExit) {
    // Puts the player back in the collect lesson. The 20 wood left over would otherwise keep the
    // dialog open, as in the test before, but here it closes and hands them to the callback.
    PlayerData::curActivedMainTaskIdx = 1;
    PlayerData::m_bagData.Slots(1);
    open({{wood, 70}})->keyCollectAll();
    frames(1);
    EXPECT_TRUE(PlayerData::isTeachComplete(1));
    ASSERT_EQ(handed.size(), 1u) << "closed by the lesson's exit, and only once";
    EXPECT_EQ(handed[0], (std::map<int32_t, int32_t>{{wood, 20}}));
    EXPECT_EQ(top(), nullptr);
}

TEST_F(CollectViewTest, ATaskRewardAsksBeforeLeavingAndLosesWhatWasLeft) {
    CollectView* v = open({{herb, 4}}, true);
    EXPECT_EQ(v->m_viewName->text(), "Reward items");
    EXPECT_EQ(v->m_buttonName->text(), "Take all");
    // For a task reward the exit key brings up the confirmation instead of closing, so nothing has
    // been handed over yet.
    v->keyExit();
    EXPECT_TRUE(v->m_taskTip->activeSelf());
    v->noExitFromTask();
    seconds(0.6f);
    EXPECT_FALSE(v->m_taskTip->activeSelf());
    EXPECT_TRUE(handed.empty());
    v->keyExit();
    // Confirming closes the dialog. The four herbs go to the callback and not into the bag.
    v->keyExitFromTask();
    frames(1);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], (std::map<int32_t, int32_t>{{herb, 4}}));
    EXPECT_EQ(inBag(herb), 0);

    // In the lesson, a reward that all fits still closes, once.
    PlayerData::curActivedMainTaskIdx = 0;
    CollectView* w = open({{herb, 4}}, true);
    w->keyCollectAll();
    frames(1);
    // The recorder lives as long as the fixture, so this second dialog's entry follows the first
    // one's.
    EXPECT_EQ(handed.size(), 2u);
    EXPECT_TRUE(handed[1].empty());
    EXPECT_EQ(top(), nullptr);
}

TEST_F(CollectViewTest, DiscardTakesTheTappedCellsCountAndAnArmedWeaponLeavesItsSlot) {
    auto& bag = PlayerData::m_bagData;
    bag.addMaterial(wood, 60, nullptr);
    auto knife = bag.addMaterial(machete, 1, nullptr);
    ASSERT_TRUE(knife);
    // Arms the machete in weapon slot 1 and marks the item as used, so that discarding it has a
    // slot to clear.
    PlayerData::setUsedWeapon(1, knife->m_idx, false);
    ItemAttr::of(*knife)->m_isUsed = true;
    CollectView* v = open({{stone, 1}});

    v->m_seleSlotIndex = 10;  // the second wood cell
    // showDetail() takes the item's own m_idx, not its material id. The 60 wood stand as cells of
    // 50 and 10, and the 10 set above equals the second cell's count, so discarding it leaves 50.
    v->showDetail(bag.m_normalGoods.firstOf(wood)->m_idx);
    EXPECT_TRUE(v->m_detailPanel->activeSelf());
    EXPECT_EQ(textAt(v->m_detailPanel.get(), "bg/name"), "Wood");
    EXPECT_FALSE(v->m_detailPanel->findDeep("btn_equip")->activeSelf());
    v->keyRemoveMaterial();
    EXPECT_EQ(inBag(wood), 50);
    EXPECT_FALSE(v->m_detailPanel->activeSelf());

    v->showDetail(knife->m_idx);
    v->keyRemoveMaterial();
    // An empty weapon slot reads as -1.
    EXPECT_EQ(PlayerData::getUsedWeapon(1), -1);
    EXPECT_EQ(inBag(machete), 0) << "out of the bag, where it was";
}

TEST_F(CollectViewTest, ADialogRemovedWithoutClosingStillHandsOverAndGivesTheControlsBack) {
    CollectView* v = open({{herb, 4}});
    EXPECT_FALSE(stick->enabled());
    // Removes the view directly, without any of its exit keys, so the handover and the return of
    // the controls must come from its teardown.
    UIManager::DestoryView(v);
    frames(1);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], (std::map<int32_t, int32_t>{{herb, 4}}));
    EXPECT_TRUE(stick->enabled());
    EXPECT_TRUE(collider->enabled());
}

}  // namespace
