/*
 * Puts the custom buttons and the scroll view through simulated pointer input and enabling, and
 * checks both what they report and when. Input is followed by a frame in which the widgets handle
 * it, and callbacks record the widget's state at the moment they run. The run and walk toggle is
 * tested with a table of cases, since its result depends on whether a HUD is found and which
 * sprite the image shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "framework/CustomButton.h"
#include "framework/CustomButtonTwo.h"
#include "framework/CustomScrollRect.h"
#include "support/CaseName.h"

using namespace engine;
using kro::UI::CustomButton;
using kro::UI::CustomButtonTwo;
using kro::UI::CustomScrollRect;

class CustomButtonTest : public testing_support::UiFixture {};

TEST_F(CustomButtonTest, PressAndReleaseAreReportedAfterTheButtonsOwnHandling) {
    // The prefab brings its own calls, which show Held on a press and hide it on release; the
    // callbacks added below run besides them.
    GameObject* root = eng.instantiate("Prefabs/widgets/Widgets");
    auto* b = root->find("Hold")->getComponent<CustomButton>();
    GameObject* held = root->find("Held");
    std::vector<std::string> seen;
    // The text depends on isPressed at the time of the call, so "down, pressed" and a plain "up"
    // prove that the button changes its state before it reports.
    b->onPointDown.add([&] { seen.push_back(b->isPressed() ? "down, pressed" : "down"); });
    b->onPointUp.add([&] { seen.push_back(b->isPressed() ? "up, pressed" : "up"); });
    b->onClick().add([&] { seen.push_back("click"); });
    frames(1);

    const Vec2 at = onScreen({-200, 0});
    input().pointerDown(0, at);
    frames(1);
    EXPECT_TRUE(held->activeSelf()) << "the template's bound call ran";
    input().pointerUp(0, at);
    frames(1);
    EXPECT_FALSE(held->activeSelf());
    // The click comes last, after the release has been reported.
    EXPECT_EQ(seen, (std::vector<std::string>{"down, pressed", "up", "click"}));
}

namespace {
// Stands in for the HUD: it offers the walking sprite and counts how often the toggle asks for a
// reset.
struct FakeHud : CustomButtonTwo::Hud {
    SpritePtr walk = Sprite::load("ui/walk");
    int resets = 0;
    SpritePtr walkStateImg() const override { return walk; }
    void resetRunOrWalk() override { ++resets; }
};

struct ToggleCase {
    const char* name;
    bool hud;
    const char* sprite;  // null: no sprite
    const char* expected;
    int resets;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// its bytes.
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class RunWalkToggleTest : public CustomButtonTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(RunWalkToggleTest, EnablingFallsBackToWalking) {
    const ToggleCase& c = GetParam();
    FakeHud hud;
    // The lookup is installed only for cases with a HUD; it hands out the local object, so the
    // resets can be counted below.
    if (c.hud) CustomButtonTwo::s_findHud = [&hud]() -> CustomButtonTwo::Hud* { return &hud; };
    auto* o = box("RunWalk", &canvas("Hud", 0)->gameObject(), {0, 0}, {80, 80});
    auto* img = o->addComponent<ui::Image>();
    if (c.sprite) img->setSprite(Sprite::load(c.sprite));
    // The image and its sprite must be in place before this line, as enabling reads them straight
    // away.
    auto* toggle = o->addComponent<CustomButtonTwo>();  // enabled at once
    auto shown = [&] { return img->sprite() ? img->sprite()->path() : std::string("none"); };
    EXPECT_EQ(shown(), c.expected);
    EXPECT_EQ(hud.resets, c.resets);

    // The player runs, then the HUD hides the button and shows it again.
    if (c.sprite) img->setSprite(Sprite::load(c.sprite));
    // The fallback runs on enabling, so the button has to be switched off first for it to run
    // again.
    toggle->setEnabled(false);
    toggle->setEnabled(true);
    EXPECT_EQ(shown(), c.expected);
    // For "Running" each enabling swaps ui/run for ui/walk and resets once, giving 2 in all; the
    // other cases stay at 0.
    EXPECT_EQ(hud.resets, 2 * c.resets);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunWalkToggleTest,
                         ::testing::Values(ToggleCase{"Running", true, "ui/run", "ui/walk", 1},
                                           ToggleCase{"AlreadyWalking", true, "ui/walk", "ui/walk", 0},
                                           ToggleCase{"NoSprite", true, nullptr, "none", 0},
                                           ToggleCase{"NoHud", false, "ui/run", "ui/run", 0}),
                         testing_support::caseName);

TEST_F(CustomButtonTest, AScrollViewReportsWhereADragStartsAndEnds) {
    auto* view = box("View", &canvas("Talk", 0)->gameObject(), {0, 0}, {200, 200});
    view->addComponent<ui::Graphic>();
    auto* content = box("Content", view, {0, 0}, {200, 600});
    auto* scroll = view->addComponent<CustomScrollRect>();
    scroll->m_content = content;
    scroll->m_horizontal = false;
    std::vector<Vec2> starts, ends;
    scroll->OnStartDragHandler.add([&](Vec2 p) { starts.push_back(p); });
    scroll->OnEndDragHandler.add([&](Vec2 p) {
        ends.push_back(p);
        EXPECT_TRUE(scroll->isDragging()) << "raised before the scroll view's own end of drag";
    });
    frames(1);
    const Vec2 from = onScreen({0, 0}), to = onScreen({0, 40});
    input().pointerDown(0, from);
    frames(1);
    input().pointerMove(0, to);
    frames(1);
    input().pointerUp(0, to);
    frames(1);
    // The drag starts with the move and not with the press, so the start point is (0, 40) and not
    // (0, 0).
    EXPECT_EQ(starts, (std::vector<Vec2>{to}));
    EXPECT_EQ(ends, (std::vector<Vec2>{to}));
    EXPECT_FALSE(scroll->isDragging());
    // The content moves by as much as the pointer, 40 units; the tolerance covers rounding in the
    // conversion to the screen and back.
    EXPECT_NEAR(ui::RectTransform::of(*content).anchoredPosition().y, 40, 1e-3) << "the content followed";
}
