// The lessons inside the bag and the storehouse on their real templates: the repair lesson's two steps,
// its end 3.5 s of game time after the second with the tip popping in, the dialog closed before the end,
// and the bag's teammate lesson.
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "story/GuidView.h"
#include "support/PlayLayer.h"
#include "views/inventory/InventoryTest.h"
#include "views/inventory/ItemDetailPopup.h"

namespace {

// Drives the lessons through the dialogs themselves, moves game time on with seconds(), and reads
// the running step from the dialog's teaching panel and the result from PlayerData. The repair
// lesson starts with the axe's popup and goes on when showResetPancel is called; its end then
// comes by time alone. The teammate lesson starts and ends through teammateTeach, with a tap
// between its two steps.
constexpr int32_t kRepair = kro::teachIdx_Repair, kTeammate = kro::teachIdx_teammate;

class InventoryLessonsTest : public testing_support::InventoryTest {
protected:
    // Null when no lesson step is running, which is how the tests see that a lesson has ended or
    // never began.
    static GuidView* guide(InventoryDialog& d) { return GuidView::of(d.mTeachPanel); }
};

// The parameter chooses the dialog: true for the storehouse, false for the bag.
class RepairLessonTest : public InventoryLessonsTest, public testing::WithParamInterface<bool> {};

TEST_P(RepairLessonTest, PointsAtTheRepairButtonThenTheKitsAndEnds35SecondsLater) {
    {
        const bool store = GetParam();
        InventoryDialog* d = nullptr;
        if (store) {
            auto axe = own(36, 1);
            auto* s = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse, [](StoreHouse& s) { s.m_isRole = true; });
            s->keyDetail(axe);
            d = s;
        } else {
            // The axe has to be in the bag before the dialog opens, so that the list's first cell
            // holds it for the tap.
            PlayerData::m_bagData.addMaterial(36, 1, nullptr);
            auto* b = open<BagView>(kro::UI::ui_view_dialg_bag);
            tap(*b->scrollListItem(b->m_listView.get(), 0)->child(0));
            d = b;
        }
        frames(2);
        ASSERT_TRUE(guide(*d));
        EXPECT_EQ(guide(*d)->mTarget.get(), d->repairObjOne.get());
        EXPECT_EQ(guide(*d)->mDescrib->text(), "Equipment can be repaired here!");

        seconds(1.5f);
        d->showResetPancel();
        ASSERT_TRUE(guide(*d));
        EXPECT_EQ(guide(*d)->mTarget.get(), d->repairObjTwo.get());
        EXPECT_EQ(guide(*d)->mClip->activeSelf(), !store) << "the storehouse hides the highlight rectangle";
        // 3.4 s and then 0.15 s more bracket the end at 3.5 s. The time counts from the second
        // step: 4.9 s have passed since the first one, and the lesson is still open.
        seconds(3.4f);
        EXPECT_FALSE(PlayerData::isTeachComplete(kRepair));
        EXPECT_FALSE(d->repairTip->activeSelf());
        seconds(0.15f);
        EXPECT_TRUE(PlayerData::isTeachComplete(kRepair));
        EXPECT_FALSE(guide(*d));
        EXPECT_TRUE(d->repairTip->activeSelf());
        engine::GameObject* card = d->repairTip->child(0);
        // About 0.05 s into the animation the card is still small; 0.4 s later it has reached full
        // size.
        EXPECT_LT(card->transform().localScale().x, 0.9f) << "the tip pops in from nothing";
        seconds(0.4f);
        EXPECT_NEAR(card->transform().localScale().x, 1, 1e-3);

        d->showResetPancel();
        EXPECT_FALSE(guide(*d)) << "the panel opened again runs no lesson step";
    }
}

// The generator names the two runs after their dialogs instead of by number.
INSTANTIATE_TEST_SUITE_P(Dialogs, RepairLessonTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "storehouse" : "bag"; });

TEST_F(InventoryLessonsTest, ClosingTheBagWithinTheLessonLeavesItToRunAgain) {
    PlayerData::m_bagData.addMaterial(36, 1, nullptr);
    auto* b = open<BagView>(kro::UI::ui_view_dialg_bag);
    tap(*b->scrollListItem(b->m_listView.get(), 0)->child(0));
    seconds(1.5f);
    b->showResetPancel();
    seconds(1);
    kro::UI::UIManager::DestoryView(b);
    // 1 s before the closing and 3 s after it make 4 s, beyond the 3.5 s end, so an end that
    // outlived the dialog would have marked the lesson complete by now.
    seconds(3);
    EXPECT_FALSE(PlayerData::isTeachComplete(kRepair));

    b = open<BagView>(kro::UI::ui_view_dialg_bag);
    tap(*b->scrollListItem(b->m_listView.get(), 0)->child(0));
    frames(2);
    EXPECT_TRUE(guide(*b)) << "the next popup of the axe starts it again";
}

TEST_F(InventoryLessonsTest, TheTeammateLessonWalksOverItsTwoObjectsAndEndsAtTheNextRefresh) {
    auto* b = open<BagView>(kro::UI::ui_view_dialg_bag);
    b->teammateTeach(0);
    EXPECT_FALSE(guide(*b)) << "nothing in player mode";
    b->m_isRole = false;
    b->teammateTeach(0);
    ASSERT_TRUE(guide(*b));
    engine::GameObject* one = b->gameObject().find("Canvas/Panel/bg/teammate_teach1");
    engine::GameObject* two = b->gameObject().find("Canvas/Panel/bg/teammate_teach2");
    EXPECT_EQ(guide(*b)->mTarget.get(), one);
    EXPECT_TRUE(one->activeSelf());
    seconds(1.1f);
    tap(*one);  // through the hole: the template's control moves to the second step
    ASSERT_TRUE(guide(*b));
    EXPECT_EQ(guide(*b)->mTarget.get(), two);
    EXPECT_FALSE(one->activeSelf());
    EXPECT_EQ(guide(*b)->mDescrib->text(), GameData::getMsgByKey(TextKey::key_teammate_teach1));
    // The same call that started the lesson completes it when the second step is showing.
    b->teammateTeach(0);
    EXPECT_FALSE(guide(*b));
    EXPECT_TRUE(PlayerData::isTeachComplete(kTeammate));
}

}  // namespace
