// The HUD's lesson panels on the real HUD: each opens once, points at its control with its text and ends
// as its lesson says (the first move, four seconds, a tap a page, the map switch); lessons already done
// leave the HUD as it was.
#include <gtest/gtest.h>

#include "data/Global.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "story/GuidView.h"
#include "story/GuideHighlightMask.h"
#include "support/PlayLayer.h"
#include "views/hud/HudTest.h"

namespace {

// Shows lessons through the view's own calls, lets the engine clock or a tap move them on, and
// reads the result from the GuidView on the panel. The panel is looked up again at each use,
// because a lesson that ends destroys it and the next page may bring another.
class HudLessonsTest : public testing_support::HudTest {
protected:
    // Null both when no panel is open and when one is already being destroyed, so a dying panel
    // does not count as a shown lesson.
    GuidView* guide() const {
        engine::GameObject* panel = view->teachPanel();
        return panel && !panel->isDestroying() ? panel->getComponent<GuidView>() : nullptr;
    }
    // Calls the mask button's click handlers directly, without the pointer. A panel must be open,
    // since guide() is dereferenced unchecked.
    void tapPanel() { guide()->mMaskPanel->gameObject().getComponent<engine::ui::Button>()->onClick().invoke(); }
};

TEST_F(HudLessonsTest, TheMoveLessonLeavesOnlyTheMoveStickAndEndsAtTheFirstMoveOnce) {
    view->showMoveTeach();
    ASSERT_TRUE(guide());
    EXPECT_EQ(guide()->mTarget.get(), at("Canvas/stick_move"));
    EXPECT_EQ(guide()->mDescrib->text(), "Sliding rocker moving");
    EXPECT_EQ(guide()->mTxtPanel->transform().localPosition().x, -104);
    for (const char* hidden : {"Canvas/task_panel", "Canvas/btn_bag", "Canvas/Image_wpbg", "Canvas/headicon"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    seconds(1);  // the pointer has reached the stick
    // The stroke is measured from this position: 0.95 s later the arrow is over 40 units to the
    // left, and at 1.2 s it is back within 2 units.
    const float x = guide()->mArrow->transform().localPosition().x;
    seconds(0.95f);
    EXPECT_LT(guide()->mArrow->transform().localPosition().x, x - 40) << "the pointer strokes to the left";
    seconds(0.25f);
    EXPECT_NEAR(guide()->mArrow->transform().localPosition().x, x, 2) << "and jumps back for the next stroke";

    control->checkTeachFinish();
    frames(1);
    EXPECT_FALSE(view->hasTeachPanel());
    EXPECT_TRUE(PlayerData::isTeachComplete(0));

    // Switched on by hand, so that the check below would notice if the refused lesson hid the HUD
    // again.
    at("Canvas/btn_bag")->setActive(true);
    view->showMoveTeach();
    EXPECT_FALSE(view->hasTeachPanel()) << "a lesson done is never shown again";
    EXPECT_TRUE(shown("Canvas/btn_bag"));
}

TEST_F(HudLessonsTest, TheDurabilityPanelEndsAfterFourSecondsAndMarksItsLesson) {
    view->showNaiJiuDuTeach();
    ASSERT_TRUE(guide());
    EXPECT_EQ(guide()->mTarget.get(), at("Canvas/Image_wpbg/btnWp0"));
    EXPECT_FALSE(guide()->mArrow->activeSelf());
    // 3.9 s and then 0.2 s more, 4.1 s in all, bracket the four-second end from both sides.
    seconds(3.9f);
    EXPECT_FALSE(PlayerData::isTeachComplete(7));
    seconds(0.2f);
    EXPECT_TRUE(PlayerData::isTeachComplete(7));
    EXPECT_FALSE(view->hasTeachPanel());
}

TEST_F(HudLessonsTest, TheHpPagesMoveOnATapEachWhateverTheRhythmAndMarkNoLesson) {
    view->showStateTech();
    // The first page is delayed: nothing at 2.7 s, open by 2.8 s.
    seconds(2.7f);
    EXPECT_FALSE(view->hasTeachPanel());
    seconds(0.1f);
    ASSERT_TRUE(guide());
    for (const char* bar : {"hp_bg", "power_bg", "nai_bg"}) {
        ASSERT_TRUE(guide()) << bar;
        EXPECT_EQ(guide()->mTarget.get(), at(std::string("Canvas/headicon/") + bar));
        EXPECT_FALSE(guide()->mArrow->activeSelf());
        tapPanel();  // at once, before the text has faded in
    }
    frames(1);
    EXPECT_FALSE(view->hasTeachPanel());
    // The lesson flags 0 to 14 are checked, so a page that marked some other lesson would fail
    // here too.
    for (int32_t lesson = 0; lesson < 15; ++lesson) EXPECT_FALSE(PlayerData::isTeachComplete(lesson)) << lesson;
}

TEST_F(HudLessonsTest, TheChangeMapLessonEndsOnlyInTutorialModeAndAPanelOpenDoesNotLetAnotherIn) {
    view->teachOpenBag();
    view->showTeachMap();
    EXPECT_EQ(guide()->mTarget.get(), at("Canvas/btn_bag")) << "the mini-map lesson waits for no panel";
    view->changeMapTeachEnd();
    EXPECT_FALSE(PlayerData::isTeachComplete(8)) << "outside tutorial mode";
    // The flag is static and outlives the fixture, so the test resets it at its end for the tests
    // that follow.
    kro::Global::m_isInTeach = true;
    view->changeMapTeachEnd();
    EXPECT_TRUE(PlayerData::isTeachComplete(8));
    EXPECT_FALSE(view->hasTeachPanel());
    kro::Global::m_isInTeach = false;
}

}  // namespace
