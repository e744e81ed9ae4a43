/*
 * Drives the UI widgets through simulated touches, typed text and keys, and checks their values,
 * their notifications and the geometry they produce. The tests build objects under a canvas with
 * the fixture's helpers, connect parts such as captions and content by hand, and then let frames
 * run, because input and layout take effect between frames. Tap points are worked out from the
 * sizes given to the objects, so changing a size or a position means recomputing the taps that aim
 * at it.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;

class WidgetTest : public testing_support::UiFixture {
protected:
    // A 300 x 300 vertical scroll view whose content, of that height, hangs from its top edge.
    ScrollRect* verticalScroll(float contentHeight, RectTransform*& contentRect) {
        auto* c = canvas("Canvas", 0);
        auto* view = box("Scroll", &c->gameObject(), {0, 0}, {300, 300});
        view->addComponent<Graphic>();
        auto* content = eng.createObject("Content", view);
        auto& cr = RectTransform::of(*content);
        // The anchors span the view's top edge, so a size delta of 0 across means the view's full
        // width of 300. With the pivot at the top left, an anchored y of 0 shows the top of the
        // content, and a positive y is the distance scrolled down.
        cr.setAnchorMin({0, 1});
        cr.setAnchorMax({1, 1});
        cr.setPivot({0, 1});
        cr.setSizeDelta({0, contentHeight});
        cr.setAnchoredPosition({0, 0});
        auto* s = view->addComponent<ScrollRect>();
        s->m_content.reset(content);
        s->m_horizontal = false;
        contentRect = &cr;
        return s;
    }
};

TEST_F(WidgetTest, SliderWholeNumbersRoundClampAndNotifyOnChange) {
    auto* c = canvas("Canvas", 0);
    auto* o = box("Slider", &c->gameObject(), {0, 0}, {200, 20});
    o->addComponent<Graphic>();
    auto* s = o->addComponent<Slider>();
    s->setMaxValue(10);
    s->setWholeNumbers(true);
    std::vector<float> seen;
    s->onValueChanged().add([&](float v) { seen.push_back(v); });
    struct Case {
        float in, out;
    } cases[] = {{2.4f, 2}, {2.6f, 3}, {3.2f, 3}, {11, 10}, {-1, 0}};
    // The cases share one slider and their order matters, since a notification depends on the
    // value before. 11 is held to the maximum of 10 and -1 to the minimum of 0.
    for (auto [in, out] : cases) {
        s->setValue(in);
        EXPECT_EQ(s->value(), out) << in;
    }
    EXPECT_EQ(seen, (std::vector<float>{2, 3, 10, 0}));  // 3.2 rounds to the value it had
    tap(onScreen({55, 0}));                              // 77.5% along: 7.75 rounds to 8
    EXPECT_EQ(s->value(), 8);
    s->setWholeNumbers(false);
    // With whole numbers off, a quarter of the range 0 to 10 stays 2.5 instead of being rounded.
    s->setNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
}

TEST_F(WidgetTest, ScrollViewDragsClampsAndReportsContentMovedByCode) {
    RectTransform* contentRect = nullptr;
    auto* s = verticalScroll(1000, contentRect);
    auto& cr = *contentRect;
    std::vector<Vec2> changes;
    s->onValueChanged().add([&](Vec2 v) { changes.push_back(v); });
    // Settling into place on the first frame must not be reported as a change.
    frames(1);
    EXPECT_TRUE(changes.empty());

    // A frame follows each pointer event so that the view sees press, moves and release
    // separately. The release is at the last move's point and adds no distance of its own.
    auto drag = [&](Vec2 from, Vec2 to) {
        input().pointerDown(0, from);
        frames(1);
        input().pointerMove(0, (from + to) / 2);
        frames(1);
        input().pointerMove(0, to);
        frames(1);
        input().pointerUp(0, to);
        frames(1);
    };
    drag(onScreen({0, -100}), onScreen({30, 50}));  // up by 150, sideways ignored
    EXPECT_EQ(cr.anchoredPosition(), Vec2(0, 150));
    EXPECT_FALSE(s->isDragging());
    ASSERT_FALSE(changes.empty());
    // The scroll range is the content's 1000 less the view's 300, so 150 of 700 scrolled leaves
    // about 0.786.
    EXPECT_NEAR(changes.back().y, 1 - 150.0f / 700, 1e-4);  // 1 at the top, 0 at the bottom

    // Each drag asks for 280 more: from 150 to 430, then to 710, which is held to 700, and the
    // third finds no room left.
    drag(onScreen({0, -140}), onScreen({0, 140}));
    drag(onScreen({0, -140}), onScreen({0, 140}));
    drag(onScreen({0, -140}), onScreen({0, 140}));
    EXPECT_EQ(cr.anchoredPosition(), Vec2(0, 700));  // the bottom reached

    // Forget the drags' reports, so that the counts below belong to changes made from code alone.
    changes.clear();
    cr.setAnchoredPosition({0, 320});  // from code
    frames(1);
    ASSERT_EQ(changes.size(), 1u);
    cr.setSizeDelta({0, 200});  // now smaller than the view: back to the top
    frames(1);
    // A content of 200 in a view of 300 has nothing to scroll, so the 320 set before is pulled
    // back to 0, and that correction is reported as a second change.
    EXPECT_EQ(cr.anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WidgetTest, AScrollViewWithInertiaCoastsAfterADragSlowsDownAndStopsAtItsEdge) {
    RectTransform* contentRect = nullptr;
    auto* s = verticalScroll(3000, contentRect);
    auto& cr = *contentRect;
    s->m_inertia = true;
    frames(1);

    // A flick of 20 units a frame.
    input().pointerDown(0, onScreen({0, -100}));
    frames(1);
    // Moving in even steps with a frame after each gives the view a steady speed to measure before
    // the release.
    for (int i = 1; i <= 6; ++i) {
        input().pointerMove(0, onScreen({0, -100.0f + 20 * i}));
        frames(1);
    }
    EXPECT_GT(s->velocity().y, 0);
    input().pointerUp(0, onScreen({0, 20}));
    frames(1);
    // Position and speed are taken one frame after the release, so the comparisons below see
    // coasting alone and no part of the drag.
    const float released = cr.anchoredPosition().y;
    const float speed = s->velocity().y;
    frames(10);
    EXPECT_GT(cr.anchoredPosition().y, released);  // it coasts on
    EXPECT_LT(s->velocity().y, speed);             // more and more slowly
    frames(600);
    // The comparison is exact: the slowing has to end in a true zero, not in an ever smaller
    // speed.
    EXPECT_EQ(s->velocity().y, 0);  // and comes to rest
    const float rest = cr.anchoredPosition().y;
    frames(5);
    EXPECT_EQ(cr.anchoredPosition().y, rest);

    // Told a speed towards the bottom edge, it stops there; stopMovement stops it where it stands.
    s->setVelocity({0, 1e6f});
    frames(2);
    // 2700 is the content's 3000 less the view's 300. Reaching the edge also clears the speed, so
    // nothing is left to push against it.
    EXPECT_EQ(cr.anchoredPosition().y, 2700);
    EXPECT_EQ(s->velocity().y, 0);
    // A negative speed carries the content back towards its top, away from the edge it rests on.
    s->setVelocity({0, -500});
    frames(3);
    s->stopMovement();
    const float stopped = cr.anchoredPosition().y;
    frames(3);
    EXPECT_EQ(cr.anchoredPosition().y, stopped);
    // Being short of the edge shows that the content did move before it was stopped.
    EXPECT_LT(stopped, 2700);
}

TEST_F(WidgetTest, TogglesDropdownsAndInputFields) {
    auto* c = canvas("Canvas", 0);
    auto* t = box("Toggle", &c->gameObject(), {-200, 0}, {40, 40});
    t->addComponent<Graphic>();
    auto* check = box("Check", t, {0, 0}, {20, 20})->addComponent<Graphic>();
    auto* toggle = t->addComponent<Toggle>();
    toggle->m_graphic.reset(check);
    std::vector<bool> states;
    toggle->onValueChanged().add([&](bool on) { states.push_back(on); });
    // Once a frame has run, a toggle that is off has its mark disabled; the mark is shown and
    // hidden through the graphic's enabled flag.
    frames(1);
    EXPECT_FALSE(check->enabled());
    tap(onScreen({-200, 0}));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    tap(onScreen({-200, 0}));
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    auto* d = box("Dropdown", &c->gameObject(), {0, 100}, {160, 30});
    d->addComponent<Graphic>();
    auto* caption = box("Caption", d, {0, 0}, {160, 30})->addComponent<Text>();
    // The caption covers the dropdown's whole rectangle. With its raycast target off, the tap goes
    // to the graphic behind it.
    caption->setRaycastTarget(false);
    auto* dd = d->addComponent<Dropdown>();
    dd->m_captionText.reset(caption);
    dd->setOptions({"Easy", "Hard", "Brutal"});
    int chosen = -1;
    dd->onValueChanged().add([&](int v) { chosen = v; });
    // The caption follows the options at once, without a frame, and the first option is the one
    // chosen by default.
    EXPECT_EQ(caption->text(), "Easy");
    tap(onScreen({0, 100}));
    ASSERT_TRUE(dd->isExpanded());
    // From the caption's centre at 100, 15 down is its lower edge, 60 more skips two rows of 30,
    // and another 15 is the middle of the third row, at y = 10.
    tap(onScreen({0, 100 - 15 - 30 * 2 - 15}));  // the third option, below the caption
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption->text(), "Brutal");
    EXPECT_FALSE(dd->isExpanded());

    auto* f = box("Name", &c->gameObject(), {0, -100}, {200, 30});
    f->addComponent<Graphic>();
    auto* shown = box("Shown", f, {0, 0}, {200, 30})->addComponent<Text>();
    shown->setRaycastTarget(false);
    auto* field = f->addComponent<InputField>();
    field->m_textComponent.reset(shown);
    // The limit counts characters, not bytes: the two Chinese characters, v and a make four,
    // although they take eight bytes in UTF-8. The rest of the typed text is dropped.
    field->m_characterLimit = 4;
    std::string ended;
    field->onEndEdit().add([&](const std::string& s) { ended = s; });
    tap(onScreen({0, -100}));
    ASSERT_TRUE(field->isFocused());
    input().typeText("阿什v");
    frames(1);
    input().typeText("ale");
    frames(1);
    EXPECT_EQ(field->text(), "阿什va");
    input().keyDown(Key::Backspace);
    frames(1);
    // Backspace is released before Return is pressed, so that a single character is removed and
    // the edit then ends with what is left.
    input().keyUp(Key::Backspace);
    input().keyDown(Key::Return);
    frames(1);
    EXPECT_EQ(shown->text(), "阿什v");
    EXPECT_EQ(ended, "阿什v");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(WidgetTest, AFieldShowsACaretAndTheWordBeingComposedAndTakesOnlyOneLine) {
    auto* c = canvas("Canvas", 0);
    auto* f = box("Line", &c->gameObject(), {0, 0}, {300, 30});
    f->addComponent<Graphic>();
    auto* shown = box("Shown", f, {0, 0}, {300, 30})->addComponent<Text>();
    shown->setRaycastTarget(false);
    shown->setFontSize(20);
    auto* field = f->addComponent<InputField>();
    field->m_textComponent.reset(shown);
    std::vector<std::string> changes;
    field->onValueChanged().add([&](const std::string& s) { changes.push_back(s); });
    tap(onScreen({0, 0}));
    ASSERT_TRUE(field->isFocused());
    // The caret is an object below the text's own object, found by name once the field has the
    // focus.
    GameObject* caret = shown->gameObject().find("Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->activeSelf());
    // The caret's place in an empty field is the reference for checking that it moves with the
    // composed word.
    const float emptyX = RectTransform::of(*caret).localPosition().x;

    // An input method composes a word: it shows after the text, and is no text of the field until typed.
    input().composeText("ni");
    frames(1);
    EXPECT_EQ(shown->text(), "ni");
    EXPECT_EQ(field->text(), "");
    EXPECT_GT(RectTransform::of(*caret).localPosition().x, emptyX) << "the caret follows the word";
    // The composition is cleared in the same frame in which the finished word arrives, so the word
    // is neither shown twice nor reported twice.
    input().composeText("");
    input().typeText("你好");
    frames(1);
    EXPECT_EQ(field->text(), "你好");
    EXPECT_EQ(shown->text(), "你好");
    // Pasted line breaks and tabs are left out: the field holds one line.
    input().typeText("\tA\nB\r");
    frames(1);
    EXPECT_EQ(field->text(), "你好AB");
    // Composing reports nothing, and the pasted piece gives one report for the whole of it, not
    // one for each character.
    EXPECT_EQ(changes, (std::vector<std::string>{"你好", "你好AB"}));

    // The caret is hidden 0.55 s on and shown again half a second later, so it changes about twice
    // a second.
    seconds(0.55f);
    EXPECT_FALSE(caret->activeSelf()) << "the caret blinks";
    seconds(0.5f);
    EXPECT_TRUE(caret->activeSelf());

    // A held backspace goes on removing after half a second.
    input().keyDown(Key::Backspace);
    frames(1);
    EXPECT_EQ(field->text(), "你好A");
    // At 0.3 s the held key has removed only the one character of the press. By 0.65 s the
    // remaining three are gone as well, so once repeating starts the removals follow quickly.
    seconds(0.3f);
    EXPECT_EQ(field->text(), "你好A");
    seconds(0.35f);
    EXPECT_EQ(field->text(), "");
    input().keyUp(Key::Backspace);
    input().composeText("zh");
    frames(1);
    input().keyDown(Key::Return);
    frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(caret->activeSelf());
    EXPECT_EQ(shown->text(), "") << "a word left composing is not kept";
}

// The inner field lies within the outer one's rectangle, so the second tap is inside both. The
// inner one must take the focus and the outer one must give it up.
TEST_F(WidgetTest, ATapOnAFieldInsideAFieldEndsTheOuterEdit) {
    auto* c = canvas("Canvas", 0);
    auto* outer = box("Row", &c->gameObject(), {0, 0}, {400, 40});
    outer->addComponent<Graphic>();
    auto* line = outer->addComponent<InputField>();
    auto* inner = box("Target", outer, {150, 0}, {60, 30});
    inner->addComponent<Graphic>();
    auto* target = inner->addComponent<InputField>();
    // The inner field spans x from 120 to 180, so a tap at -100 reaches the outer one alone.
    tap(onScreen({-100, 0}));
    ASSERT_TRUE(line->isFocused());
    tap(onScreen({150, 0}));
    EXPECT_TRUE(target->isFocused());
    EXPECT_FALSE(line->isFocused());
    // Typed text goes to the focused field only. Neither field has a text component here, yet the
    // text is still held.
    input().typeText("4");
    frames(1);
    EXPECT_EQ(target->text(), "4");
    EXPECT_EQ(line->text(), "");
}

// The canvas ends at y = -270 and the dropdown's lower edge is at -255. Three rows of 30 need 90
// units and only 15 are left, so the list has to open upwards.
TEST_F(WidgetTest, ADropdownNearTheBottomOpensUpwardsAndMayStartWithNothingChosen) {
    auto* c = canvas("Canvas", 0);
    auto* d = box("Dropdown", &c->gameObject(), {0, -240}, {160, 30});
    d->addComponent<Graphic>();
    auto* caption = box("Caption", d, {0, 0}, {160, 30})->addComponent<Text>();
    caption->setRaycastTarget(false);
    auto* dd = d->addComponent<Dropdown>();
    dd->m_captionText.reset(caption);
    dd->setOptions({"Hank", "Mia", "Rook"});
    dd->clearSelection();
    EXPECT_EQ(dd->value(), -1);
    EXPECT_EQ(caption->text(), "");
    std::vector<int> chosen;
    // The listener is added after the selection was cleared, so the list holds only what the tap
    // reports.
    dd->onValueChanged().add([&](int v) { chosen.push_back(v); });
    tap(onScreen({0, -240}));
    ASSERT_TRUE(dd->isExpanded());
    // -240 + 15 is the caption's upper edge, 90 more is the top of the list, and 15 back is the
    // middle of the topmost row, at y = -150.
    tap(onScreen({0, -240 + 15 + 30 * 3 - 15}));  // the first option, the topmost above the caption
    EXPECT_EQ(chosen, std::vector<int>{0}) << "the first option is a choice when nothing was chosen";
    EXPECT_EQ(caption->text(), "Hank");
}

TEST_F(WidgetTest, TextsMeasureThemselvesAndFittersFollow) {
    auto* c = canvas("Canvas", 0);
    auto* o = box("Toast", &c->gameObject(), {0, 0}, {100, 10});
    auto* t = o->addComponent<Text>();
    t->setFontSize(20);
    t->setText("Hi");
    // The height of a single line is the unit for the line counts checked below.
    float one = t->preferredHeight();
    float hi = t->preferredWidth();
    t->setText("<color=#DC143C>Hi</color>");
    EXPECT_FLOAT_EQ(t->preferredWidth(), hi);  // tags take no room
    t->setText("Hi\nHi");
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * one);
    t->setText("one two three four five six seven eight");
    // The preferred width is that of the text on one line, even beyond the rectangle's 100, while
    // the preferred height is measured with the text wrapped to the present width.
    EXPECT_GT(t->preferredWidth(), 100);
    float wrapped = t->preferredHeight();
    EXPECT_GE(wrapped, 3 * one);
    auto* fit = o->addComponent<ContentSizeFitter>();
    fit->m_verticalFit = FitMode::preferredSize;
    frames(1);
    EXPECT_FLOAT_EQ(RectTransform::of(*o).size().y, wrapped);
    // Only the vertical fit is on, so the width stays at 100 and the wrapped height measured
    // before still holds.
    EXPECT_FLOAT_EQ(RectTransform::of(*o).size().x, 100);
    fit->m_horizontalFit = FitMode::preferredSize;
    // Fitting directly needs no frame. The width has to be settled before the height is measured;
    // otherwise the height would still be that of the wrapped text.
    fit->fit();
    EXPECT_FLOAT_EQ(RectTransform::of(*o).size().y, one);  // one line once it is as wide as its text
}

TEST_F(WidgetTest, ALayoutGroupStacksItsActiveChildrenAndItsFitterGrowsTheContent) {
    auto* c = canvas("Canvas", 0);
    auto* content = box("Content", &c->gameObject(), {0, 0}, {120, 50});
    auto* group = content->addComponent<VerticalLayoutGroup>();
    group->m_spacing = 4;
    group->m_paddingTop = 5;
    group->m_paddingBottom = 10;
    auto* fit = content->addComponent<ContentSizeFitter>();
    fit->m_verticalFit = FitMode::preferredSize;
    auto* a = box("a", content, {30, 30}, {100, 30});
    // An inactive child takes neither height nor spacing; its 500 would be plain to see in the sum
    // below.
    box("hidden", content, {0, 0}, {100, 500})->setActive(false);
    auto* b = box("b", content, {0, 0}, {60, 40});
    // With the pivot in a corner, the group has to place this child by its rectangle and not by
    // its pivot point.
    RectTransform::of(*b).setPivot({0, 0});
    frames(1);
    // Top padding, first child, one gap, second child and bottom padding come to 89. The spacing
    // counts between children only.
    EXPECT_FLOAT_EQ(RectTransform::of(*content).size().y, 5 + 30 + 4 + 40 + 10);
    const Rect area = RectTransform::of(*content).rect();
    // Gives how far a child's upper edge lies from the content's, negative downwards. Adding the
    // rectangle's top to the local position makes the result independent of the child's pivot.
    auto topOf = [&](GameObject* o) {
        return RectTransform::of(*o).localPosition().y + RectTransform::of(*o).rect().max().y - area.max().y;
    };
    EXPECT_FLOAT_EQ(topOf(a), -5);
    // The second child starts below the padding of 5, the first child's 30 and the gap of 4, at
    // -39.
    EXPECT_FLOAT_EQ(topOf(b), -5 - 30 - 4);
    EXPECT_FLOAT_EQ(RectTransform::of(*b).localPosition().x + RectTransform::of(*b).rect().center().x, 0)
        << "centred across the content whatever the pivot";
    fit->setEnabled(false);
    RectTransform::of(*content).setSizeDelta({120, 180});
    frames(1);
    EXPECT_FLOAT_EQ(RectTransform::of(*content).size().y, 180) << "a switched-off fitter leaves the height";
}
