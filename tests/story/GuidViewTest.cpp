// The lessons' guide overlay on the real HUD and its template: the mask's twelve vertices around the
// target, the hole closing in on it, touches caught while it moves and let through the hole only once it
// has settled, the time-out of an overlay waiting for a target that never settles, and a target that is
// hidden, which ends the step with a warning.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "story/GuidView.h"
#include "story/GuideHighlightMask.h"
#include "support/PlayLayer.h"
#include "views/hud/HudTest.h"

namespace {

// Builds on the HUD fixture and reaches the overlay through the HUD's teach panel, the same way in
// which the lessons show it.
class GuidViewTest : public testing_support::HudTest {
protected:
    // An overlay on its way out counts as gone, so a test can see the end of a step before the
    // object is removed.
    GuidView* guide() const {
        engine::GameObject* panel = view->teachPanel();
        return panel && !panel->isDestroying() ? panel->getComponent<GuidView>() : nullptr;
    }
    // Reads through guide() without a check, so it may be called only while an overlay is up.
    kroUI::GuideHighlightMask& mask() const { return *guide()->mMaskPanel; }
    engine::GameObject& bagButton() const { return *view->gameObject().findDeep("btn_bag"); }
    static engine::Vec2 centre(engine::GameObject& o) {
        return engine::ui::RectTransform::of(o).worldBounds().center();
    }
    // The target's rectangle in the mask's own space: its lower-left and upper-right corners.
    std::pair<engine::Vec2, engine::Vec2> inMask(engine::GameObject& target) const {
        // Two opposite corners are carried over from world space. The min and max put them back in
        // order should the mask's transform flip an axis.
        const engine::Rect r = engine::ui::RectTransform::of(target).worldBounds();
        const auto& t = mask().gameObject().transform();
        const engine::Vec3 a = t.inverseTransformPoint({r.x, r.y, 0});
        const engine::Vec3 b = t.inverseTransformPoint({r.x + r.width, r.y + r.height, 0});
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
};

// Compares a vertex with a point to within half a unit on each axis. The do-while makes the two
// checks a single statement, so the macro can be followed by a semicolon anywhere.
#define EXPECT_AT(vertex, px, py)                   \
    do {                                            \
        EXPECT_NEAR((vertex).position.x, px, 0.5f); \
        EXPECT_NEAR((vertex).position.y, py, 0.5f); \
    } while (0)

TEST_F(GuidViewTest, TheMaskHasFourBandsAroundAHoleThatClosesInOnTheTarget) {
    view->teachOpenBag();
    ASSERT_NE(guide(), nullptr);
    std::vector<engine::Vertex> v;
    std::vector<int> idx;
    // The expected corners come from the button's own bounds, so the test holds when the layout
    // moves it.
    const auto [lo, hi] = inMask(bagButton());
    const engine::Vec2 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    mask().populateMesh(v, idx);
    ASSERT_EQ(v.size(), 12u);
    // The left edge lies thirty half-widths from the centre: a target from 90 to 110 has its
    // centre at 100 and starts with an edge at 100 - 30 * 10 = -200.
    EXPECT_NEAR(v[4].position.x, c.x - 30 * (c.x - lo.x), 1) << "the hole starts at thirty times the target";

    seconds(1.05f);  // delatTime 0.5 s, then the 0.5 s closing
    EXPECT_FALSE(guide()->mUpdateclip);
    mask().populateMesh(v, idx);
    ASSERT_EQ(v.size(), 12u);
    const engine::Rect own = mask().rectTransform().rect();
    const engine::Vec2 m = own.center();
    const float W = own.width, H = own.height;
    EXPECT_AT(v[0], m.x - W / 2, m.y + H / 2);
    EXPECT_AT(v[1], m.x + W / 2, m.y + H / 2);
    EXPECT_AT(v[2], m.x + W / 2, hi.y);
    EXPECT_AT(v[3], m.x - W / 2, hi.y);
    EXPECT_AT(v[4], lo.x, hi.y);
    EXPECT_AT(v[5], lo.x, lo.y);
    EXPECT_AT(v[6], m.x - W / 2, lo.y);
    EXPECT_AT(v[7], m.x + W / 2, lo.y);
    EXPECT_AT(v[8], m.x + W / 2, m.y - H / 2);
    EXPECT_AT(v[9], m.x - W / 2, m.y - H / 2);
    EXPECT_AT(v[10], hi.x, hi.y);
    EXPECT_AT(v[11], hi.x, lo.y);
    // Two triangles for each band: above the hole 0 to 3, left of it 3 to 6, below it 6 to 9, and
    // right of it 10, 2, 7, 11. Neighbouring bands share the vertices 2, 3, 6 and 7, which is why
    // twelve are enough for four quads.
    EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 2, 3, 0, 3, 4, 5, 5, 6, 3, 6, 7, 8, 8, 9, 6, 10, 2, 7, 7, 11, 10}));

    mask().setClip(nullptr, false);
    mask().populateMesh(v, idx);
    EXPECT_EQ(v.size(), 4u) << "without a clip the mask is one quad";
    EXPECT_FALSE(mask().raycastFilter(centre(bagButton()))) << "and catches nothing";
}

TEST_F(GuidViewTest, TouchesAreCaughtWhileTheHighlightMovesThenPassOnlyThroughTheHole) {
    int taps = 0;
    // Counts the presses that really reach the button, beside whatever the HUD does on them.
    bagButton().getComponent<engine::ui::Button>()->onClick().add([&taps] { ++taps; });
    view->teachOpenBag();
    engine::GameObject* outside = view->gameObject().findDeep("stick_move");
    ASSERT_NE(outside, nullptr);
    // True means that the mask catches the touch. While the hole is closing it does so even over
    // the target.
    EXPECT_TRUE(mask().raycastFilter(centre(bagButton())));
    EXPECT_TRUE(mask().raycastFilter(centre(*outside)));
    tap("Canvas/btn_bag");
    EXPECT_EQ(taps, 0) << "the bag button under a moving highlight is not reached";

    // Past the delay and the closing, so from here the place of the touch decides.
    seconds(1.05f);
    EXPECT_FALSE(mask().raycastFilter(centre(bagButton())));
    EXPECT_TRUE(mask().raycastFilter(centre(*outside)));
    tap("Canvas/btn_bag");
    EXPECT_EQ(taps, 1) << "the tap through the hole reached the bag button";
}

TEST_F(GuidViewTest, AnOverlayWaitingForATargetThatNeverSettlesLetsTouchesThroughAfterThreeSeconds) {
    view->teachOpenBag();
    // Sets the same target again, but this time the overlay waits for updateClip() before it
    // settles, and in the first half of the test nobody calls it.
    guide()->setTargetObject(&bagButton(), engine::ui::RectTransform::of(*at("Canvas")), true, false);
    seconds(2.9f);
    EXPECT_TRUE(mask().disTouch) << "a caller's updateClip is awaited";
    // 3.1 s in all, just past the limit of 3 s, while the check before it stood at 2.9 s.
    seconds(0.2f);
    EXPECT_FALSE(mask().disTouch);
    EXPECT_FALSE(mask().raycastFilter(centre(bagButton()))) << "the hole settled on the target";
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"waited 3 s"}));

    // Opens the lesson anew, so the second half does not start from an overlay that has already
    // timed out.
    view->teachOpenBag();
    guide()->setTargetObject(&bagButton(), engine::ui::RectTransform::of(*at("Canvas")), true, false);
    guide()->updateClip();
    // Well short of 3 s, so it is the call and not the time-out that lets the touches through.
    seconds(1.05f);
    EXPECT_FALSE(mask().disTouch) << "updateClip settles it in its own 0.5 s";
}

TEST_F(GuidViewTest, ALessonWhoseTargetIsHiddenOrGoneEndsWithAWarning) {
    engine::GameObject& miniMap = view->widgets().m_minMapBtn->gameObject();
    // Hidden before the lesson starts, so the overlay meets a target it cannot point at from its
    // first frame.
    miniMap.setActive(false);
    view->showTeachMap();
    frames(1);
    EXPECT_FALSE(guide()) << "the overlay over a hidden control went at once";
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {miniMap.name() + " is hidden"}));

    at("Canvas/btn_bag")->setActive(true);
    view->teachOpenBag();
    // Waits until the highlight has settled, to show that the target is still watched after that.
    seconds(1.05f);
    ASSERT_TRUE(guide());
    at("Canvas/btn_bag")->setActive(false);
    frames(1);
    EXPECT_FALSE(guide()) << "a target hidden under a settled overlay ends the step";
}

}  // namespace
