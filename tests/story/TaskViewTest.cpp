// The task journal on its real template, opened by the HUD's task button: the three sections and their
// folding, the follow marker and the HUD's tracker, the detail's targets (kills and items) and rewards.
#include <gtest/gtest.h>

#include "data/TaskData.h"
#include "engine/ui/Button.h"
#include "story/TaskView.h"
#include "views/hud/HudTest.h"

namespace {

using kro::Common::GameData;

// Fills the static task and player tables with one main task, two side tasks and one finished
// task, then drives the real journal through its buttons and reads the resulting objects back. The
// constructor sets up the data, open() brings the journal up through the HUD, and the tests click
// cells or call the view's handlers before checking texts, active flags and parents. GameData and
// PlayerData are shared static state, so a test that needs a followed task sets it before open().
// The view's refresh callback is replaced by one that counts, which shows when the journal reports
// a change.
class TaskViewTest : public testing_support::HudTest {
protected:
    static constexpr int32_t mainTask = 5, wolves = 20, herbs = 21, done = 22;
    // Null until open() has found the view.
    TaskView* journal = nullptr;
    int refreshed = 0;

    TaskViewTest() {
        auto kill = std::make_shared<kro::Common::taskKillData>();
        kill->m_taskId = wolves;
        // Names and counts are parallel lists: entry 0 asks for 5 of "Wolf".
        kill->m_killMonster = std::vector<std::string>{"Wolf"};
        kill->m_killNum = std::vector<int32_t>{5};
        task(wolves, kro::taskTarget_Type_kill, kill);
        auto collect = std::make_shared<kro::Common::taskCollectData>();
        collect->m_taskId = herbs;
        collect->m_materialIdx = std::vector<int32_t>{meat};
        collect->m_materialNum = std::vector<int32_t>{3};
        task(herbs, kro::taskTarget_Type_collectOrProduct, collect);
        // Has to follow the task() call for the herbs, which overwrites the whole table entry and
        // would drop the rewards. The two lists pair by index: two of axe, one of berries.
        GameData::m_taskData[herbs].m_rewardIdxs = std::vector<int32_t>{axe, berries};
        GameData::m_taskData[herbs].m_rewardNums = std::vector<int32_t>{2, 1};
        task(mainTask, kro::taskTarget_Type_goTargetPos, nullptr);
        task(done, kro::taskTarget_Type_talkTosameOne, nullptr);
        // The kill target is stored as "Wolf"; this message supplies the name the detail line
        // shows.
        GameData::m_msg.set("Wolf", "Grey wolf");
        PlayerData::curActivedMainTaskIdx = mainTask;
        // This order is the order of the cells in the side section: wolves first, herbs second.
        PlayerData::m_curActivedNormalTaskIdx = {wolves, herbs};
        PlayerData::m_curCompleteTask = {done};
        // Two of the five wolves are already killed, which gives the "(2 / 5)" in the detail.
        PlayerData::m_curActiveTaskFinishDic.push_back(CountTypeTask{wolves, {2}});
        // One meat against the three the herbs task asks for gives "1 / 3".
        PlayerData::m_bagData.addMaterial(meat, 1, nullptr);
    }
    // Registers a task under its id, replacing any earlier entry, with its name and description
    // texts. A null data pointer stands for a task with no target details.
    static void task(int32_t id, kro::taskTarget_Type type, std::shared_ptr<kro::Common::taskTypeData> data) {
        kro::Common::TaskData t;
        t.m_Id = id;
        t.m_type = type;
        t.m_isMianTask = id == mainTask;
        t.m_data = std::move(data);
        GameData::m_taskData[id] = t;
        // Message keys carry the id plus 1000: task 20 is stored under "key_1020_m_name" and reads
        // "task 20".
        GameData::m_msg.set("key_" + std::to_string(id + 1000) + "_m_name", "task " + std::to_string(id));
        GameData::m_msg.set("key_" + std::to_string(id + 1000) + "_m_describ", "about " + std::to_string(id));
    }
    // Returns void because ASSERT_TRUE leaves the function without a value.
    void open() {
        view->keyTaskView();
        journal = dynamic_cast<TaskView*>(root("taskView"));
        ASSERT_TRUE(journal);
        // Set before the first frame is stepped, so the refresh made while opening is counted too.
        // It still updates the HUD's task text, which the first test reads.
        journal->m_flushUI = kro::Callback<>([this] {
            ++refreshed;
            view->setTaskText();
        });
        frames(1);
    }
    // Matches by the start of the name, so a suffix does no harm, and skips roots being destroyed,
    // so a closing journal counts as gone.
    TaskView* root(std::string_view name) const {
        for (auto& r : eng.roots())
            if (r->name().starts_with(name) && !r->isDestroying())
                if (auto* v = r->getComponent<TaskView>()) return v;
        return nullptr;
    }
    engine::GameObject* j(const std::string& path) const { return journal->gameObject().find(path); }
    std::string jtext(engine::GameObject* o) const { return o->getComponentInChildren<engine::ui::Text>(true)->text(); }
    // Child 0 is the section's title row, so the task cells start at 1. A section with no tasks
    // gives an empty list.
    std::vector<engine::GameObject*> cells(engine::GameObject* section) const {
        std::vector<engine::GameObject*> out;
        for (size_t i = 1; i < section->childCount(); ++i) out.push_back(section->child(i));
        return out;
    }
    // Runs the button's handlers directly instead of simulating pointer input. The object itself
    // must carry the Button, as its children are not searched.
    static void click(engine::GameObject* o) { o->getComponent<engine::ui::Button>()->onClick().invoke(); }
    float contentHeight() const { return engine::ui::RectTransform::of(*journal->m_content).size().y; }
};

TEST_F(TaskViewTest, OpensOnTheMainTaskWithTheFollowedSideTaskMarked) {
    PlayerData::m_curFocusNormalTaskIdx = herbs;
    open();
    EXPECT_EQ(jtext(j("Canvas/Panel/list/Content/mainTask/ItemList/mainCell")), "task 5");
    EXPECT_EQ(jtext(journal->m_detailBg->find("detailName")), "task 5");
    EXPECT_EQ(jtext(journal->m_detailBg->find("detailDes")), "about 5");
    EXPECT_FALSE(journal->m_tradeBtn->gameObject().activeSelf()) << "never for the main task";
    EXPECT_FALSE(journal->m_targetBg->activeSelf()) << "a go-to task has no target lines";

    EXPECT_TRUE(journal->m_isNormalShow) << "a followed task opens the side section";
    EXPECT_FALSE(journal->m_isCompleteShow);
    auto side = cells(journal->m_normalTaskView.get());
    ASSERT_EQ(side.size(), 2u);
    EXPECT_EQ(jtext(side[0]), "task 20");
    EXPECT_TRUE(side[0]->activeSelf());
    // The followed cell hides its own follow button and becomes the parent of the marker image.
    EXPECT_EQ(journal->m_tradeCell.get(), side[1]);
    EXPECT_FALSE(side[1]->find("btnTrade")->activeSelf());
    EXPECT_EQ(journal->m_tradeImg->parent(), side[1]);
    EXPECT_EQ(refreshed, 1);
    // task() registers no target text, so the expected string comes from the message lookup
    // itself.
    EXPECT_EQ(view->gameObject().find("Canvas/task_panel/childTask/Text")->getComponent<engine::ui::Text>()->text(),
              GameData::getMsgByTaskStr(herbs, "m_targetDescrib") + "\n");
}

TEST_F(TaskViewTest, FollowingAnotherTaskMovesTheMarkerAndTellsTheHud) {
    PlayerData::m_curFocusNormalTaskIdx = herbs;
    open();
    auto side = cells(journal->m_normalTaskView.get());
    click(side[0]);  // the wolves' detail
    EXPECT_EQ(journal->m_curselectedTaskIdx, wolves);
    EXPECT_EQ(journal->m_selectImg->parent(), side[0]);
    EXPECT_TRUE(journal->m_tradeBtn->gameObject().activeSelf());
    // Taken after the click, so that only the refresh caused by following is measured.
    const int before = refreshed;
    // Follows whichever task the detail shows, here the wolves selected by the click above.
    journal->keyTradeInDetail();
    EXPECT_EQ(PlayerData::m_curFocusNormalTaskIdx, wolves);
    EXPECT_EQ(journal->m_tradeCell.get(), side[0]);
    EXPECT_EQ(journal->m_tradeImg->parent(), side[0]);
    EXPECT_TRUE(side[1]->find("btnTrade")->activeSelf()) << "the first cell's button shows again";
    EXPECT_FALSE(journal->m_tradeBtn->gameObject().activeSelf());
    EXPECT_EQ(refreshed, before + 1);

    click(side[1]->find("btnTrade"));  // the cell's own follow button
    EXPECT_EQ(PlayerData::m_curFocusNormalTaskIdx, herbs);
    EXPECT_EQ(journal->m_tradeImg->parent(), side[1]);
}

TEST_F(TaskViewTest, TheDetailShowsKillsItemsAndRewards) {
    open();
    auto side = cells(journal->m_normalTaskView.get());
    click(side[0]);
    EXPECT_TRUE(journal->m_targetBg->activeSelf());
    // Kill targets use text lines and item targets use slots; showing one kind hides the other, as
    // the second half of this test checks.
    EXPECT_FALSE(journal->m_NoKillSlot->activeSelf());
    EXPECT_TRUE(journal->m_targetBg->find("line0")->activeSelf());
    EXPECT_EQ(jtext(journal->m_targetBg->find("line0")), "Grey wolf(2 / 5)");
    EXPECT_FALSE(journal->m_targetBg->find("line1")->activeSelf());
    EXPECT_FALSE(journal->m_rewardBg->activeSelf()) << "no rewards";

    click(side[1]);  // 1 of 3 in the bag, away from home; rewards (axe, 2) and (berries, 1)
    EXPECT_TRUE(journal->m_NoKillSlot->activeSelf());
    EXPECT_FALSE(journal->m_targetBg->find("line0")->activeSelf());
    engine::GameObject* slot0 = journal->m_tarSlotPwn->child(0);
    EXPECT_TRUE(slot0->find("icon")->activeSelf());
    EXPECT_EQ(jtext(slot0->find("num")), "1 / 3");
    // Only one item is asked for, so the second slot stays without an icon.
    EXPECT_FALSE(journal->m_tarSlotPwn->child(1)->find("icon")->activeSelf());
    ASSERT_TRUE(journal->m_rewardBg->activeSelf());
    engine::GameObject* row = journal->m_rewardBg->find("reward0/frame/inner/row");
    std::vector<std::string> nums;
    // The row has four slots for two rewards; the unused ones must have empty numbers.
    for (size_t i = 0; i < 4; ++i) nums.push_back(jtext(row->child(i)->find("num")));
    EXPECT_EQ(nums, (std::vector<std::string>{"2", "1", "", ""}));
    EXPECT_TRUE(row->child(1)->find("icon")->activeSelf());
    EXPECT_FALSE(row->child(2)->find("icon")->activeSelf());

    click(slot0);  // the item's description
    frames(1);
    bool described = false;
    for (auto& r : eng.roots()) described |= r->name().starts_with("itemDesView") && !r->isDestroying();
    EXPECT_TRUE(described);
}

TEST_F(TaskViewTest, ACompletedTaskShowsNeitherTargetsRewardsNorFollowing) {
    open();
    // The completed section starts folded, so it has to be opened before its cell can be active.
    journal->sprateTitle(journal->m_completeTaskView.get());
    auto finished = cells(journal->m_completeTaskView.get());
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0]->activeSelf());
    click(finished[0]);
    EXPECT_EQ(jtext(journal->m_detailBg->find("detailName")), "task 22");
    EXPECT_FALSE(journal->m_targetBg->activeSelf());
    EXPECT_FALSE(journal->m_rewardBg->activeSelf());
    EXPECT_FALSE(journal->m_tradeBtn->gameObject().activeSelf());
}

TEST_F(TaskViewTest, FoldingASectionTwiceGivesTheContentItsHeightBack) {
    open();
    engine::GameObject* section = journal->m_completeTaskView.get();
    EXPECT_FALSE(journal->m_isCompleteShow) << "the completed section starts closed";
    const float first = contentHeight();
    const float cellsHeight = journal->m_completeTaskHeight;
    // The height is known while the section is still folded: one finished task makes one cell and
    // one gap.
    EXPECT_FLOAT_EQ(cellsHeight, 44 + TaskView::kCellGap);
    // The second round catches drift: if folding took away a different height than unfolding
    // added, the content would no longer match the first measurement.
    for (int i = 0; i < 2; ++i) {
        journal->sprateTitle(section);
        EXPECT_FLOAT_EQ(contentHeight(), first + cellsHeight);
        // The arrow turns with the state: -90 while open, 90 while folded.
        EXPECT_FLOAT_EQ(section->child(0)->find("btn_spread/Image")->transform().localRotation(), -90);
        EXPECT_TRUE(cells(section)[0]->activeSelf());
        journal->sprateTitle(section);
        EXPECT_FLOAT_EQ(contentHeight(), first);
        EXPECT_FLOAT_EQ(section->child(0)->find("btn_spread/Image")->transform().localRotation(), 90);
        EXPECT_FALSE(cells(section)[0]->activeSelf());
    }
    journal->keyExit();
    frames(1);
    EXPECT_FALSE(root("taskView"));
}

}  // namespace
