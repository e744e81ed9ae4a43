/*
 * Tests a scrolling list that gives objects only to the rows in view, and the delegate type that
 * supplies its callbacks. On a reload or a scroll the list works out which row indexes are
 * visible, parks the objects of rows that left, and asks its row callback for the newly visible
 * ones, which can take a parked object instead of making one. The tests compare visible indexes,
 * object identity and screen positions, and then cover touches. Setting the offset acts at once,
 * while destruction and the pass after a scroll need a frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "framework/ResultDelegate.h"
#include "framework/ScrollList.h"

using namespace engine;
using kro::UI::ScrollList;
using kro::UI::TabviewView;

namespace {
// The list templates: a 100 x 300 vertical list (or 300 x 100 horizontal one) centred on the screen,
// ten rows of 100 x 100.
struct Axis {
    const char* tmpl;
    float sign;  // content position of scrolling towards the end: +y for vertical lists, -x for horizontal ones
    // Row indexes expected after the first load, at an offset of 150, and straight after the
    // return to 0.
    std::vector<int32_t> atStart, scrolled, backAtStart;
};
void PrintTo(const Axis& a, std::ostream* os) { *os << a.tmpl; }
}  // namespace

class TabviewViewTest : public testing_support::UiFixture {
protected:
    ScrollList* open(const char* tmpl) {
        GameObject* root = eng.instantiate(tmpl);
        auto* list = root->find("List")->getComponent<ScrollList>();
        frames(1);
        return list;
    }
    // A row out of view has no object, so a non-null lookup is what marks it as shown.
    static std::vector<int32_t> shown(const TabviewView& list) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < list.cellCount(); ++i)
            if (list.getCellAtIdx(i)) out.push_back(i);
        return out;
    }
    // The row objects below the content that are not being destroyed.
    static std::vector<GameObject*> rowObjects(const TabviewView& list) {
        std::vector<GameObject*> out;
        for (auto& c : list.mScrollRect->content()->gameObject().children())
            if (!c->isDestroying()) out.push_back(c.get());
        return out;
    }
    // Parked rows stay active and are only moved to a fixed far position, so the position is what
    // tells them apart.
    static bool parked(const GameObject& o) {
        Vec3 p = o.transform().localPosition();
        return p.x == TabviewView::kParkedAt && p.y == TabviewView::kParkedAt;
    }
};

class TabviewViewAxisTest : public TabviewViewTest, public ::testing::WithParamInterface<Axis> {};

TEST_P(TabviewViewAxisTest, OnlyRowsInViewHoldObjectsAndParkedRowsAreReused) {
    const Axis& a = GetParam();
    ScrollList* list = open(a.tmpl);
    list->reloadData();
    EXPECT_EQ(shown(*list), a.atStart);
    GameObject* first = list->getCellAtIdx(0);
    const size_t made = rowObjects(*list).size();
    EXPECT_EQ(made, a.atStart.size());

    frames(1);
    // The 300 pixel view now covers 150 to 450 of the content, which touches rows 1 to 4 of 100
    // pixels each.
    list->setOffSet(150 * a.sign);
    EXPECT_EQ(shown(*list), a.scrolled);
    EXPECT_EQ(list->getCellAtIdx(4), first) << "row 4 takes the object row 0 left";
    EXPECT_EQ(list->getCellAtIdx(0), nullptr);
    frames(1);

    list->setOffSet(0);
    EXPECT_EQ(shown(*list), a.backAtStart);
    EXPECT_EQ(list->getCellAtIdx(0), first) << "row 0 comes back from the parked queue";
    auto rows = rowObjects(*list);
    EXPECT_EQ(rows.size(), made) << "scrolling made no new objects";
    size_t parkedRows = 0;
    for (GameObject* r : rows) {
        EXPECT_TRUE(r->activeSelf());
        if (parked(*r)) ++parkedRows;
    }
    // Four objects were made. The vertical list shows three at this point and has one parked; the
    // horizontal list shows four and has none.
    EXPECT_EQ(parkedRows, made - a.backAtStart.size());
    EXPECT_EQ(list->getCellAtIdx(4), nullptr);
    frames(1);
    EXPECT_EQ(shown(*list), a.atStart) << "the still pass after the scroll fills the far end again";
    EXPECT_EQ(rowObjects(*list).size(), made);
    // The same point serves both lists: row 1 is the middle one of the three that fit, so its
    // centre is the centre of the screen.
    EXPECT_EQ(list->getCellAtIdx(1)->transform().position(), (Vec3{480, 270, 0})) << "row 1 sits right after row 0";
}

INSTANTIATE_TEST_SUITE_P(Arrangements, TabviewViewAxisTest,
                         ::testing::Values(
                             // Row 3 touches the far end at 0; going back, the vertical pass parks it.
                             Axis{"Prefabs/widgets/VerticalList", 1, {0, 1, 2, 3}, {1, 2, 3, 4}, {0, 1, 2}},
                             Axis{"Prefabs/widgets/HorizontalList", -1, {0, 1, 2, 3}, {1, 2, 3, 4}, {0, 1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.sign > 0 ? "Vertical" : "Horizontal"); });

TEST_F(TabviewViewTest, RowsArePlacedOneAfterAnotherFromTheContentsStart) {
    ScrollList* v = open("Prefabs/widgets/VerticalList");
    v->mCellItemSize = {100, 400};  // only row 0 fits the view at first
    v->reloadData();
    EXPECT_EQ(shown(*v), (std::vector<int32_t>{0}));
    // The view ends at 150 + 300 = 450, past the start of row 1 at 400.
    v->setOffSet(150);
    EXPECT_EQ(shown(*v), (std::vector<int32_t>{0, 1}));
    // The content's top left is the list's top left (x 430, y 420 on screen) moved up by the offset.
    EXPECT_EQ(v->getCellAtIdx(1)->transform().position(), (Vec3{480, 420 + 150 - 600, 0}));
    // Ten rows of 400.
    EXPECT_EQ(v->mScrollRect->content()->size().y, 4000);

    ScrollList* h = open("Prefabs/widgets/HorizontalList");
    h->reloadData();
    // Row 2 spans 200 to 300 from the list's left edge at x 330, so its centre lies 250 further
    // right.
    EXPECT_EQ(h->getCellAtIdx(2)->transform().position(), (Vec3{330 + 250, 270, 0}));
    EXPECT_EQ(h->mScrollRect->content()->size().x, 1000);

    // A list over the whole of a view made this frame: rows sit in its middle, as many as fill its width.
    ScrollList* wide = open("Prefabs/widgets/StretchedList");
    wide->reloadData();
    // The screen is 960 wide, so nine rows of 100 leave 60 pixels, which a tenth row partly fills.
    EXPECT_EQ(shown(*wide).size(), 10u);
    EXPECT_EQ(wide->getCellAtIdx(0)->transform().position(), (Vec3{50, 270, 0}));
}

TEST_F(TabviewViewTest, AJumpShowsOnlyTheRowsInViewWhateverTheDistance) {
    ScrollList* list = open("Prefabs/widgets/VerticalList");
    int32_t rows = 1000, made = 0;
    // A dialog replaces the default count and row callbacks with its own.
    list->fCellNumber -= {list, &ScrollList::cellNumber};
    list->fcellAtIndex -= {list, &ScrollList::tabCellAtIndex};
    list->fCellNumber += [&] { return rows; };
    list->fcellAtIndex += [&](TabviewView* tv, int32_t idx) -> GameObject* {
        // Null means that no parked object is left, and the callback must then make one itself.
        GameObject* cell = tv->dequeueCell();
        if (!cell) {
            ++made;
            cell = eng.instantiate("Prefabs/widgets/Row");
        }
        // A reused object still carries the name of its former row, so the name is set on both
        // paths.
        cell->setName("row " + std::to_string(idx));
        return cell;
    };
    list->reloadData();
    list->setOffSet(50050);
    // The view covers 50050 to 50350, hence rows 500 to 503; the rows jumped over get no objects.
    EXPECT_EQ(shown(*list), (std::vector<int32_t>{500, 501, 502, 503}));
    list->setOffSet(120);
    EXPECT_EQ(shown(*list), (std::vector<int32_t>{1, 2, 3, 4}));
    // Both jumps share no rows with the view before them, yet the four objects from the first load
    // serve them all.
    EXPECT_EQ(made, 4);
    EXPECT_EQ(list->getCellAtIdx(2)->name(), "row 2");
}

TEST_F(TabviewViewTest, AReloadWithoutRowsKeepsTheContentSizeAndShowsNothing) {
    ScrollList* list = open("Prefabs/widgets/VerticalList");
    list->reloadData();
    list->mCellItemNum = 0;
    list->reloadData();
    frames(1);
    EXPECT_TRUE(shown(*list).empty());
    EXPECT_TRUE(rowObjects(*list).empty()) << "a reload destroys every row, parked ones too";
    // Still ten rows of 100 from the first load, because a reload with no rows leaves the size
    // alone.
    EXPECT_EQ(list->mScrollRect->content()->size().y, 1000);
    EXPECT_EQ(list->dequeueCell(), nullptr);
}

TEST_F(TabviewViewTest, ATapReportsTheRowButAPressThatScrollsDoesNot) {
    ScrollList* list = open("Prefabs/widgets/VerticalList");
    list->reloadData();
    std::vector<std::pair<GameObject*, int32_t>> taps, starts;
    int ends = 0, drags = 0;
    list->fcellTouched += [&](GameObject* c, int32_t i) { taps.push_back({c, i}); };
    list->fCellStartTouch += [&](Vec2, Vec2, GameObject* c, int32_t i) { starts.push_back({c, i}); };
    list->fCellEndTouch += [&](Vec2, Vec2, GameObject*) { ++ends; };
    list->fCellDrag += [&](Vec2) { ++drags; };
    frames(1);  // the scroll view takes in the content's new size, which also cancels a press
    GameObject* row1 = list->getCellAtIdx(1);
    const Vec2 onRow1{480, 270};

    input().pointerDown(0, onRow1);
    frames(1);
    // A pressed row shrinks to 0.9 and returns to full size on release, or when the press turns
    // into a scroll.
    EXPECT_FLOAT_EQ(row1->transform().localScale().x, 0.9f);
    input().pointerUp(0, onRow1);
    frames(1);
    EXPECT_EQ(taps, (std::vector<std::pair<GameObject*, int32_t>>{{row1, 1}}));
    EXPECT_EQ(row1->transform().localScale(), (Vec3{1, 1, 1}));

    input().pointerDown(0, onRow1);
    frames(1);
    input().pointerMove(0, {480, 330});
    frames(1);
    input().pointerUp(0, {480, 330});
    frames(1);
    // The pointer went from y 270 to 330, and the content follows it by the same 60 pixels.
    EXPECT_NEAR(list->mScrollRect->content()->anchoredPosition().y, 60, 1e-3);
    EXPECT_EQ(taps.size(), 1u) << "the scroll cancelled the tap";
    EXPECT_EQ(starts.size(), 2u);
    // Start and end are reported for both presses, so unlike the tap they do not depend on whether
    // the list scrolled.
    EXPECT_EQ(ends, 2);
    EXPECT_GT(drags, 0);
    EXPECT_EQ(row1->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST(ResultDelegateTest, TheLastLiveSubscriberAnswersAlone) {
    struct Owner {
        int answer;
        int asked = 0;
        // Counts the call before returning the answer, which lets the test prove that an earlier
        // subscriber was not asked at all.
        int get() { return ++asked, answer; }
    } a{1}, b{2};
    kro::ResultDelegate<int> d;
    // Without subscribers the result is empty rather than a default value.
    EXPECT_FALSE(d().has_value());
    d += {&a, &Owner::get};
    d += {&b, &Owner::get};
    EXPECT_EQ(d(), 2);
    EXPECT_EQ(a.asked, 0);
    d -= {&b, &Owner::get};  // a freshly made listener removes it
    EXPECT_EQ(d(), 1);

    Engine eng{ASHVALE_TEST_DATA_DIR};
    auto* o = eng.createObject("owner");
    struct Scene : Component {
        int get() { return 3; }
    };
    auto* s = o->addComponent<Scene>();
    d += {s, &Scene::get};
    EXPECT_EQ(d(), 3);
    eng.destroy(o);
    // The step carries out the destruction. The delegate then falls back to the listener before
    // it, which is a, since b was removed above.
    eng.step(0.016f);
    EXPECT_EQ(d(), 1) << "a destroyed owner no longer answers";
}
