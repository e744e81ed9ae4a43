// The crafting dialog on its real template, with item definitions of the test's own: which recipes each
// bench lists and in what order, the detail and its amount stepper, instant making behind the fill, and
// the production panel's queue, collect and cancel.
#include <gtest/gtest.h>

#include <tuple>

#include "data/WeaponData.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "state/ProductionSlot.h"
#include "support/TestRecipes.h"
#include "views/inventory/itemDesView.h"
#include "views/trade/ComposView.h"
#include "views/trade/TradeViewTest.h"

namespace {

using kro::material_type;
using kro::Common::GameData;
using testing_support::addRecipe;
using testing_support::RecipeLook;

constexpr int32_t A = 1, B = 2, plan = 4;
constexpr int32_t capA = 20, capB = 21, capC = 22, cloth0 = 30;
// Within a bench the ids rise in the order the recipes are added, and the expected listings rely
// on it: bow before knife, planned before timedPart.
constexpr int32_t bow = 40, knife = 41, planned = 42, timedPart = 43, levelExempt = 104;
constexpr int32_t stew = 50, egg = 51, salve = 60, strongSalve = 61;

// Fixture that replaces the game's item table with a small one, so that every expected list, count
// and time follows from the recipes below. open() loads the dialog and gives it a bench; the tests
// then press its buttons or call its handlers and compare the store, the stove's slot and the
// texts on the objects.
class ComposViewTest : public testing_support::TradeViewTest {
protected:
    ComposViewTest() {
        using enum material_type;
        // Without this the benches would list the game's own recipes among the test's.
        GameData::m_materialData.clear();
        for (int32_t id : {A, B}) testing_support::addGood(id);
        // A blueprint with no bench and no ingredients, so it is listed nowhere itself and serves
        // as an ingredient of `planned`.
        addRecipe(plan, material_type_tuzhi, -1, -1, {}, 1);
        // Caps of 3, 2 and 1 stars, and six clothes, at the sewing table.
        for (auto [id, stars] : {std::pair{capA, 3}, {capB, 2}, {capC, 1}})
            addRecipe(id, material_type_equip_cap, ControlBench_type_sewing, -1, {{A, 1}}, 1, {.stars = stars});
        // Six is one more than a row holds, which forces a second row with one recipe in it.
        for (int32_t i = 0; i < 6; ++i)
            addRecipe(cloth0 + i, material_type_equip_cloth, ControlBench_type_sewing, -1, {{A, 1}}, 1);
        // At the mechanics bench: a bow (ranged), a knife (melee), a recipe from a blueprint, a timed
        // part and a recipe listed below its level.
        addRecipe<kro::Common::WeaponData>(bow, material_type_wuqi, ControlBench_type_mechanics, -1, {{A, 2}}, 1)
            .m_atkType = kro::attack_type::attack_typ_arrow;
        // Both weapons have the same material type, so the attack type is what puts them in
        // different groups.
        addRecipe<kro::Common::WeaponData>(knife, material_type_wuqi, ControlBench_type_mechanics, -1, {{A, 1}}, 1)
            .m_atkType = kro::attack_type::attack_typ_cuting;
        addRecipe(planned, material_type_base, ControlBench_type_mechanics, -1, {{plan, 1}, {A, 1}}, 1);
        // The 5 is a production time in minutes; recipes with -1 there are made at once.
        addRecipe(timedPart, material_type_base, ControlBench_type_mechanics, 5, {{A, 1}}, 1);
        addRecipe(levelExempt, material_type_base, ControlBench_type_mechanics, -1, {{A, 1}}, 1, {.level = 2});
        // At the stove: a stew of 2 A and 1 B in 10 minutes yielding 2, and an egg of 1 A in 2 minutes.
        addRecipe(stew, material_type_shiwu, ControlBench_type_cooking, 10, {{A, 2}, {B, 1}}, 2);
        addRecipe(egg, material_type_shiwu, ControlBench_type_cooking, 2, {{A, 1}}, 1);
        // At the chemistry table: a salve of 1 A and 1 B yielding 2, and one of level 1.
        addRecipe(salve, material_type_yaoji, ControlBench_type_chemistry, -1, {{A, 1}, {B, 1}}, 2);
        // Benches start at level 0 here, so this recipe stays hidden until the table is upgraded.
        addRecipe(strongSalve, material_type_yaoji, ControlBench_type_chemistry, -1, {{A, 1}}, 1, {.level = 1});
        // A fixed start makes the stove's times exact: game time counts in seconds, so a stew of
        // 10 minutes begun now is done at 1600.
        TimeUnit::GameTime.AllTime(1000);
        clock->PauseGameTime();  // the tests move the game time themselves
    }
    // The cancel confirmation sets the time scale to 0. It is global, so a test that stops early
    // must not leave the next one frozen.
    ~ComposViewTest() override { engine::Time::setTimeScale(1); }

    ComposView* open(ControlBench_type bench) {
        auto* v = dynamic_cast<ComposView*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_compositeView, nullptr));
        if (v) v->setBench(bench);
        frames(1);
        return v;
    }
    // The ids of each group's recipes, in the order listed.
    static std::vector<std::vector<int32_t>> listed(const ComposView& v) {
        std::vector<std::vector<int32_t>> out;
        // m_mdList is a sequence of group key and recipes, so this result and that of keys() line
        // up index by index.
        for (const auto& [key, recipes] : v.m_mdList) {
            out.emplace_back();
            for (const auto& r : recipes) out.back().push_back(r->m_Id);
        }
        return out;
    }
    static std::vector<int32_t> keys(const ComposView& v) {
        std::vector<int32_t> out;
        for (const auto& g : v.m_mdList) out.push_back(g.first);
        return out;
    }
    static engine::GameObject* controls(ComposView* v) { return v->m_needBg->find("Button"); }
    static engine::ui::Button* button(ComposView* v, const char* name) {
        return controls(v)->find(name)->getComponent<engine::ui::Button>();
    }
    // Cell 0 shows the bench's level, so a recipe's ingredients start at cell 1.
    static engine::GameObject* ingredient(ComposView* v, size_t cell) { return v->m_needBg->child(0)->child(cell); }
    std::vector<std::string> dialogToasts(ComposView* v) const { return toastsOn(v->gameObject().find("Canvas")); }
    int32_t num(int32_t id) const { return store.getMaterialNumByMaterialDataIdx(id); }
    // Returns a copy of the slot as it is now, so it has to be called again after each change.
    static ProductionSlot stove() { return *ProductionSlot::of(ControlBench_type_cooking); }
};

TEST_F(ComposViewTest, GroupsComeInTheOrderMetSortedByStarsFiveRecipesARow) {
    ComposView* v = open(ControlBench_type_sewing);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(keys(*v), (std::vector<int32_t>{1, 2}));
    // Fewest stars first: 1, 2, 3, the reverse of the order in which the caps were added.
    EXPECT_EQ(listed(*v)[0], (std::vector<int32_t>{capC, capB, capA}));
    engine::GameObject* content = v->m_content.get();
    ASSERT_EQ(content->childCount(), 2u);
    EXPECT_EQ(textAt(content->child(0), "title/Text"), "Headgear");
    EXPECT_EQ(textAt(content->child(1), "title/Text"), "Body");
    engine::GameObject* clothes = content->child(1);
    ASSERT_EQ(clothes->childCount(), 3u) << "the title and two rows for six recipes";
    // Child 0 is the title, so child 2 is the second row. Its first cell holds the sixth recipe
    // and the others are switched off.
    EXPECT_TRUE(clothes->child(2)->child(0)->activeSelf());
    EXPECT_FALSE(clothes->child(2)->child(1)->activeSelf());
    EXPECT_EQ(v->m_curSelectIdx, capC) << "the first recipe of the first group is selected";
    // In a row object the five recipe cells are children 0 to 4 and the selection frame is child
    // 5.
    EXPECT_TRUE(content->child(0)->child(1)->child(5)->activeSelf()) << "its frame shows";
    EXPECT_FALSE(v->m_makePancel->activeSelf()) << "no production at the sewing table";

    // Folding hides the rows and gives back their height; unfolding restores both.
    const float open = engine::ui::RectTransform::of(*clothes).size().y;
    clothes->find("title/btn_spread")->getComponent<engine::ui::Button>()->onClick().invoke();
    EXPECT_FALSE(clothes->child(1)->activeSelf());
    // A folded group is as tall as its title alone.
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::of(*clothes).size().y, 40);
    clothes->find("title/btn_spread")->getComponent<engine::ui::Button>()->onClick().invoke();
    EXPECT_TRUE(clothes->child(2)->activeSelf());
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::of(*clothes).size().y, open);
}

TEST_F(ComposViewTest, WeaponsGoByRangeBlueprintsMustBeOwnedAndSomeRecipesShowBelowTheirLevel) {
    ComposView* v = open(ControlBench_type_mechanics);
    EXPECT_EQ(keys(*v),
              (std::vector<int32_t>{ComposView::atkDistance_type_remote, ComposView::atkDistance_type_melee, 0}));
    EXPECT_EQ(listed(*v)[2], (std::vector<int32_t>{timedPart, levelExempt})) << "no blueprint, no recipe";
    EXPECT_TRUE(v->m_makePancel->activeSelf());

    store.AddMaterial(plan, 1);
    // Setting the bench again rebuilds the lists, and the blueprint now in the store lets its
    // recipe in, ahead of the others because of its id.
    v->setBench(ControlBench_type_mechanics);
    EXPECT_EQ(listed(*v)[2], (std::vector<int32_t>{planned, timedPart, levelExempt}));

    // The recipe above the bench's level: its bench cell in red, and the shortage toast on make.
    store.AddMaterial(A, 5);
    v->showCreateView(false);
    v->keyCompAttr(levelExempt);
    // Levels count from 0 but are shown from 1: the bench at level 0 reads 1 and the recipe's
    // level 2 reads 3.
    EXPECT_EQ(textAt(ingredient(v, 0), "Text1"), "Lv<color=#ff0000>1</color>/");
    EXPECT_EQ(textAt(ingredient(v, 0), "Text2"), "Lv<color=#ff0000>3</color>");
    // Five A are more than the one this recipe needs, so the level alone is what stops the make,
    // and the store must stay as it was.
    button(v, "btnMake")->onClick().invoke();
    frames(1);
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Insufficient material!"});
    EXPECT_EQ(num(A), 5);
}

TEST_F(ComposViewTest, TheStepperScalesEveryCountAndStopsAtWhatTheStoreCovers) {
    // Each salve takes one A and one B, so the 5 B set the limit while A is left over.
    store.AddMaterial(A, 10);
    store.AddMaterial(B, 5);
    ComposView* v = open(ControlBench_type_chemistry);
    EXPECT_EQ(v->m_curSelectIdx, salve);
    EXPECT_EQ(textAt(ingredient(v, 1), "Text1"), "10");
    EXPECT_EQ(textAt(ingredient(v, 1), "Text2"), "/1");
    EXPECT_FALSE(ingredient(v, 3)->find("Icon")->activeSelf()) << "a cell without an ingredient";
    // The amount starts at 1 and cannot go lower.
    EXPECT_FALSE(button(v, "btnRed")->interactable());
    button(v, "btnAdd")->onClick().invoke();
    button(v, "btnAdd")->onClick().invoke();
    EXPECT_EQ(textAt(controls(v), "txtNum"), "6") << "amount 3 with a yield of 2";
    EXPECT_EQ(textAt(ingredient(v, 1), "Text2"), "/3");
    EXPECT_EQ(textAt(ingredient(v, 2), "Text2"), "/3");
    EXPECT_TRUE(button(v, "btnRed")->interactable());
    button(v, "btnAdd")->onClick().invoke();
    button(v, "btnAdd")->onClick().invoke();
    EXPECT_FALSE(button(v, "btnAdd")->interactable()) << "5 B cover five salves, not six";
    EXPECT_TRUE(button(v, "btnMake")->interactable());

    // Holding - repeats it each time more than 0.25 s has passed, down to 1.
    v->clickDownDele();
    // From 5 down to 1 takes four repeats, a little over a second in all, so 1.2 s is enough. The
    // text then reads 2 because it shows the amount times the yield.
    seconds(1.2f);
    v->clickUpDele();
    EXPECT_EQ(textAt(controls(v), "txtNum"), "2");
    EXPECT_FALSE(button(v, "btnRed")->interactable());
}

TEST_F(ComposViewTest, AnInstantMakeFillsOnceThenTakesMakesSavesAndKeepsTheSelection) {
    store.AddMaterial(A, 10);
    store.AddMaterial(B, 10);
    ComposView* v = open(ControlBench_type_chemistry);
    // Amount 2 costs 2 A and 2 B and yields 4 salves.
    button(v, "btnAdd")->onClick().invoke();
    button(v, "btnMake")->onClick().invoke();
    EXPECT_TRUE(v->m_loadPanel->activeSelf());
    frames(30);
    button(v, "btnMake")->onClick().invoke();  // during the fill: neither a second make
    button(v, "btnAdd")->onClick().invoke();   // nor a new amount
    EXPECT_EQ(num(A), 10) << "nothing is taken before the fill ends";
    seconds(1.7f);
    // Had the presses during the fill counted, more than 2 A would be gone: a second make would
    // take more, and a raised amount would take 3.
    EXPECT_EQ(num(A), 8);
    EXPECT_EQ(num(B), 8);
    EXPECT_EQ(num(salve), 4);
    EXPECT_TRUE(savedGame());
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Crafting Succeed：Item60x2"});
    EXPECT_EQ(v->m_curSelectIdx, salve);
    EXPECT_EQ(textAt(controls(v), "txtNum"), "2") << "the detail shows afresh";
}

TEST_F(ComposViewTest, IngredientsGoneDuringTheFillMakeNothing) {
    store.AddMaterial(A, 1);
    store.AddMaterial(B, 1);
    ComposView* v = open(ControlBench_type_chemistry);
    button(v, "btnMake")->onClick().invoke();
    frames(10);
    // The store covered the recipe when the button was pressed, so this shows that the ingredients
    // are checked again when the fill ends. A is still there and must not be taken on its own.
    store.RemoveMaterialByDataIdx(B, 1);
    seconds(2.1f);
    EXPECT_EQ(num(A), 1);
    EXPECT_EQ(num(salve), 0);
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Insufficient material!"});
    EXPECT_FALSE(savedGame());
}

TEST_F(ComposViewTest, ABenchUpgradeRelistsAndSelectsTheFirstRecipe) {
    store.AddMaterial(A, 3);
    ComposView* v = open(ControlBench_type_chemistry);
    EXPECT_EQ(listed(*v)[0], std::vector<int32_t>{salve});
    // The level changes while the dialog is open, and the next frame shows the new list without
    // another setBench().
    PlayerData::setWorkBenchLevel(ControlBench_type_chemistry, 1);
    frames(1);
    EXPECT_EQ(listed(*v)[0], (std::vector<int32_t>{salve, strongSalve}));
    EXPECT_EQ(v->m_curSelectIdx, salve);
    EXPECT_EQ(textAt(ingredient(v, 0), "Text1"), "Lv2/");
    kro::Global::m_curLanguage = kro::res_Location_ch;
    // Selecting the recipe again redraws its detail, which picks up the language just set. The
    // language is global, so it is put back right afterwards.
    v->keyCompAttr(salve);
    EXPECT_EQ(textAt(ingredient(v, 0), "Text1"), "级2/") << "the level's word in the game's language";
    kro::Global::m_curLanguage = kro::res_Location_en;
    EXPECT_TRUE(v->m_upgradeBut->activeSelf());
    PlayerData::setWorkBenchLevel(ControlBench_type_chemistry, 2);
    frames(1);
    EXPECT_FALSE(v->m_upgradeBut->activeSelf()) << "no upgrade past the top";
}

TEST_F(ComposViewTest, AStoveJobBlocksOtherDishesAndIsCollectedWithItsYield) {
    store.AddMaterial(A, 20);
    store.AddMaterial(B, 10);
    ComposView* v = open(ControlBench_type_cooking);
    v->keyCompAttr(stew);
    button(v, "btnAdd")->onClick().invoke();
    button(v, "btnMake")->onClick().invoke();
    EXPECT_EQ(stove().itemId(), stew);
    EXPECT_EQ(stove().ordered(), 2);
    EXPECT_EQ(stove().start(), 1000);
    // Two stews are paid for in full when the job starts: 2 * 2 A and 2 * 1 B.
    EXPECT_EQ(num(A), 16);
    EXPECT_EQ(num(B), 8);
    EXPECT_TRUE(savedGame());

    // The 16 A left would cover many eggs, so the running job is the reason for the block and not
    // a shortage.
    v->keyCompAttr(egg);
    EXPECT_TRUE(controls(v)->find("makeTip")->activeSelf()) << "the stove is busy with the stew";
    EXPECT_FALSE(controls(v)->find("btnMake")->activeSelf());
    EXPECT_EQ(textAt(controls(v), "makeTip/cookingDes"), "The stove is busy");
    v->keyCompAttr(stew);
    EXPECT_FALSE(controls(v)->find("makeTip")->activeSelf()) << "more stew may join";

    seconds(5);  // the time left is written every 5 s
    EXPECT_EQ(textAt(v->m_finFood.get(), "finsh"), "0");
    EXPECT_EQ(textAt(v->m_finFood.get(), "main"), "2");
    // Shows what the whole job uses, 2 A for each of two stews. The total time below is likewise 2
    // * 10 minutes.
    EXPECT_EQ(textAt(v->m_caliliaoContent->child(0), "num"), "4");
    EXPECT_EQ(v->m_MainTime->text(), "Total Time:0Hours20Minutes");
    EXPECT_EQ(v->m_cancelText->text(), "Remaining\n0Hours20Minutes\nTo Finish");
    EXPECT_FALSE(v->m_finshTipImg->activeSelf());

    TimeUnit::GameTime.AllTime(1000 + 650);  // one stew, 50 s into the next
    frames(1);
    EXPECT_EQ(stove().finished(), 1);
    EXPECT_TRUE(v->m_finshTipImg->activeSelf());
    // Collecting one finished stew gives its yield of 2 and moves the start on by one stew's time,
    // from 1000 to 1600, so the 50 s already spent on the next one are kept.
    v->getFood();
    EXPECT_EQ(num(stew), 2);
    EXPECT_EQ(stove().ordered(), 1);
    EXPECT_EQ(stove().start(), 1600);
    frames(1);
    EXPECT_EQ(dialogToasts(v).back(), "Item50X2");

    // The second stew started at 1600 and needs 600 s, so at 2200 it is just done.
    TimeUnit::GameTime.AllTime(1000 + 1200);
    frames(1);
    v->getFood();
    EXPECT_TRUE(stove().idle());
    EXPECT_EQ(num(stew), 4);
    v->keyCompAttr(egg);
    EXPECT_TRUE(controls(v)->find("btnMake")->activeSelf()) << "an idle stove takes any dish";
}

TEST_F(ComposViewTest, CancellingAsksWithTheGameStillThenReturnsWhatWasTaken) {
    store.AddMaterial(A, 8);
    store.AddMaterial(B, 4);
    ComposView* v = open(ControlBench_type_cooking);
    v->keyCompAttr(stew);
    // Four stews use up all 8 A and 4 B, so whatever is in the store later came from the
    // cancellation.
    for (int i = 0; i < 3; ++i) button(v, "btnAdd")->onClick().invoke();
    button(v, "btnMake")->onClick().invoke();
    ASSERT_EQ(stove().ordered(), 4);
    TimeUnit::GameTime.AllTime(1000 + 600);
    frames(1);
    ASSERT_EQ(stove().finished(), 1);

    v->needCancel();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(v->m_needCancel->activeSelf());
    v->hideNeedCancel();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(stove().ordered(), 4) << "going back cancels nothing";

    v->needCancel();
    // One stew is finished and three are not: the finished one is paid out as 2 stews, and the
    // other three return 3 * 2 A and 3 * 1 B.
    v->sureNeedCancel();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(stove().idle());
    EXPECT_EQ(num(stew), 2) << "the finished stew, with its yield";
    EXPECT_EQ(num(A), 6);
    EXPECT_EQ(num(B), 3);
    frames(1);
    EXPECT_EQ(dialogToasts(v).back(), "\nItem50:2\nItem1:6\nItem2:3\n");
    EXPECT_FALSE(v->m_finshTipImg->activeSelf());
}

TEST_F(ComposViewTest, AnIngredientCellDescribesItsItemShortlyForWeaponsAndInFullForGoods) {
    constexpr int32_t kit = 62;
    // Has to be added before open(), which builds the bench's list. Its id comes after the salves,
    // so it is not selected at first and is chosen by hand.
    addRecipe(kit, material_type::material_type_yaoji, ControlBench_type_chemistry, -1, {{knife, 1}, {A, 1}}, 1);
    ComposView* v = open(ControlBench_type_chemistry);
    v->keyCompAttr(kit);
    for (auto [cell, id, small] : {std::tuple{1, knife, true}, {2, A, false}}) {
        ingredient(v, static_cast<size_t>(cell))->getComponent<engine::ui::Button>()->onClick().invoke();
        auto* des = top() ? top()->getComponent<itemDesView>() : nullptr;
        ASSERT_NE(des, nullptr) << id;
        EXPECT_EQ(des->m_curIdx, id);
        EXPECT_EQ(des->isShowSmallDes, small) << id;
        // Closes this description before the next cell is pressed, so that top() finds the new
        // one.
        UIManager::DestoryTopWithType(kro::UI::ui_view_dialog_itemDes, false);
        frames(1);
    }
}

TEST_F(ComposViewTest, ClosingDuringTheConfirmationLetsTheGameGoOn) {
    store.AddMaterial(A, 2);
    store.AddMaterial(B, 1);
    ComposView* v = open(ControlBench_type_cooking);
    v->keyCompAttr(stew);
    button(v, "btnMake")->onClick().invoke();
    v->needCancel();
    // Closes the dialog while the time scale is still 0. The close must restore it, and it must
    // not count as a yes: the order stays on the stove.
    v->keyClose();
    frames(1);
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(stove().ordered(), 1);
}

}  // namespace
