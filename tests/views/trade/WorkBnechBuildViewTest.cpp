// The workbench build dialog on its real template and the real workbench data: the entry it shows for
// each level, the costs against the home store, the shortage toast, and a build that takes the costs
// once, raises the level once, saves and closes.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "views/trade/TradeViewTest.h"
#include "views/trade/WorkBnechBuildView.h"

namespace {

using kro::UI::ui_view_dialg_ctlBenchBuildView;

// Item ids of the mechanics bench's costs in assets/ControlBenchData.json.
constexpr int32_t stone = 0, wood = 9, iron = 10, nails = 11;

class WorkBnechBuildViewTest : public testing_support::TradeViewTest {
protected:
    // The level is set before the dialog loads and the bench type right after, so the first frame
    // already shows the right entry. A level of -1 is a bench not yet built.
    WorkBnechBuildView* open(int32_t level) {
        PlayerData::setWorkBenchLevel(ControlBench_type_mechanics, level);
        auto* v = dynamic_cast<WorkBnechBuildView*>(UIManager::LoadDialg(ui_view_dialg_ctlBenchBuildView, nullptr));
        if (v) v->setType(ControlBench_type_mechanics);
        frames(1);
        return v;
    }
    static engine::GameObject* cost(WorkBnechBuildView* v, size_t j) { return v->m_materialBg->child(j); }
    // Calls the click handlers directly instead of tapping, so a press during the fill reaches the
    // view and the view itself must ignore it.
    static void pressBuild(WorkBnechBuildView* v) { v->m_btnMake->onClick().invoke(); }
    static std::vector<std::string> dialogToasts(WorkBnechBuildView* v) {
        return toastsOn(v->gameObject().find("Canvas"));
    }
    // Counts in the home store, which is where the costs are paid from; the bag is not looked at.
    int32_t num(int32_t id) const { return store.getMaterialNumByMaterialDataIdx(id); }
};

TEST_F(WorkBnechBuildViewTest, EachLevelShowsTheEntryOfTheLevelToReach) {
    struct Case {
        int32_t level;
        const char* name;
        size_t costs;
    };
    // The entry shown is one above the current level, and names count from 1: level -1 shows Lv.1
    // and level 0 shows Lv.2. Level 2 is the top, so it stays on Lv.3 instead of reading past the
    // last entry.
    for (const Case& c : {Case{-1, "Mechanics Bench Lv.1", 2}, Case{0, "Mechanics Bench Lv.2", 3},
                          Case{1, "Mechanics Bench Lv.3", 4}, Case{2, "Mechanics Bench Lv.3", 4}}) {
        WorkBnechBuildView* v = open(c.level);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_name->text(), c.name) << c.level;
        EXPECT_EQ(v->m_materialBg->childCount(), c.costs) << c.level;
        // Closes this dialog and lets a frame pass before the next case opens its own.
        v->keyExit();
        frames(1);
    }
}

// Going from level 0 costs 8 iron, 10 wood and 20 nails. Iron and wood are held exactly and show
// white, so enough means at least the cost; a single missing nail blocks the build.
TEST_F(WorkBnechBuildViewTest, OneCostShortShowsRedAndTheShortageToastAndTakesNothing) {
    store.AddMaterial(iron, 8);
    store.AddMaterial(wood, 10);
    store.AddMaterial(nails, 19);
    WorkBnechBuildView* v = open(0);
    ASSERT_EQ(v->m_materialBg->childCount(), 3u);
    EXPECT_EQ(textAt(cost(v, 0), "Text1"), "8");
    EXPECT_EQ(textAt(cost(v, 0), "Text2"), "/8");
    EXPECT_EQ(textAt(cost(v, 2), "Text1"), "19");
    EXPECT_EQ(textAt(cost(v, 2), "Text2"), "/20");
    EXPECT_EQ(colourAt(cost(v, 2), "Text1"), kro::Global::m_red);
    EXPECT_EQ(colourAt(cost(v, 0), "Text1"), engine::Color::white());
    EXPECT_EQ(colourAt(cost(v, 1), "Text1"), engine::Color::white());
    EXPECT_FALSE(v->isCanUpgrade);

    pressBuild(v);
    frames(1);
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Insufficient material!"});
    EXPECT_FALSE(v->m_loadPanel->activeSelf());
    // Longer than a whole fill, so a build started by mistake would have ended and shown in the
    // checks below.
    seconds(2.5f);
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_mechanics), 0);
    EXPECT_EQ(num(nails), 19);
    EXPECT_EQ(top(), &v->gameObject());
}

TEST_F(WorkBnechBuildViewTest, ABuildTakesTheCostsOnceRaisesTheLevelOnceSavesAndCloses) {
    store.AddMaterial(iron, 16);  // enough for two builds, if a second press were one
    store.AddMaterial(wood, 25);
    store.AddMaterial(nails, 40);
    WorkBnechBuildView* v = open(0);
    EXPECT_TRUE(v->isCanUpgrade);
    pressBuild(v);
    EXPECT_TRUE(v->m_loadPanel->activeSelf());
    frames(30);
    // The stock would pay for a second build, leaving 0 iron instead of 8, so the counts below
    // prove that this press started nothing.
    pressBuild(v);  // while it fills
    seconds(1);
    EXPECT_EQ(top(), &v->gameObject()) << "still filling";
    // Together with the wait before it this brackets the end of the fill: still running after the
    // first, finished after the second.
    seconds(0.7f);
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_mechanics), 1);
    EXPECT_EQ(num(iron), 8);
    EXPECT_EQ(num(wood), 15);
    EXPECT_EQ(num(nails), 20);
    EXPECT_TRUE(savedGame());
    // The message goes to the HUD and not to the dialog, which is closing and is off the top a
    // frame later.
    EXPECT_EQ(hudToasts(), std::vector<std::string>{"Construction complete：Mechanics Bench Lv.2"});
    frames(1);
    EXPECT_EQ(top(), nullptr);
}

// Only iron is in store, so the costs shown are not covered, yet no shortage toast comes: the top
// level is tested before the materials.
TEST_F(WorkBnechBuildViewTest, AtTheTopTheBuildButtonDoesNothing) {
    store.AddMaterial(iron, 50);
    WorkBnechBuildView* v = open(2);
    pressBuild(v);
    seconds(2.5f);
    EXPECT_FALSE(v->m_loadPanel->activeSelf());
    EXPECT_TRUE(dialogToasts(v).empty());
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_mechanics), 2);
    EXPECT_EQ(num(iron), 50);
}

TEST_F(WorkBnechBuildViewTest, AnUnbuiltBenchIsBuiltAndItsOpenerHearsTheExitAtLevelZero) {
    store.AddMaterial(wood, 10);
    store.AddMaterial(stone, 10);
    WorkBnechBuildView* v = open(-1);
    // No bench level has this value, so it would show that the listener was never called.
    int32_t levelAtExit = -2;
    v->addExitListener(
        [&levelAtExit](kro::UI::BaseUI*) { levelAtExit = PlayerData::getWorkBenchLevel(ControlBench_type_mechanics); });
    pressBuild(v);
    seconds(2.1f);
    frames(1);
    // The opener must read the new level when it hears the exit, so the level has to be raised
    // before the dialog closes.
    EXPECT_EQ(levelAtExit, 0);
    EXPECT_EQ(num(wood), 0);
}

// The goods are tested again when the fill ends. With 5 of 10 wood left the build stops before
// anything is taken, so iron and nails keep their full counts although they would have sufficed,
// and the dialog stays open.
TEST_F(WorkBnechBuildViewTest, GoodsGoneDuringTheFillStopTheBuild) {
    store.AddMaterial(iron, 8);
    store.AddMaterial(wood, 10);
    store.AddMaterial(nails, 20);
    WorkBnechBuildView* v = open(0);
    pressBuild(v);
    frames(10);
    store.RemoveMaterialByDataIdx(wood, 5);
    seconds(2.1f);
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_mechanics), 0);
    EXPECT_EQ(num(iron), 8);
    EXPECT_EQ(num(nails), 20);
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Insufficient material!"});
    EXPECT_FALSE(savedGame());
    EXPECT_EQ(top(), &v->gameObject());
}

}  // namespace
