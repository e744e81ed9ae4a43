/*
 * Drives on-screen sticks with simulated pointers and keys and compares the order of the events
 * they raise. Input is queued first and takes effect when a frame runs, so the tests step frames
 * between a press, a drag and a release. The fixture writes the events of its sticks into one
 * list, which also shows how two sticks interleave. The last test checks the pinch gesture, which
 * reads the same input without a stick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Pinch.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

class VirtualJoystickTest : public testing_support::UiFixture {
protected:
    std::vector<std::string> events;
    Vec2 lastDir{};

    // A stick of radius 50 centred at the screen offset, with a cancel area at another.
    VirtualJoystick* stick(const char* name, Vec2 at, bool endAtCentre) {
        // The first stick creates the canvas that later ones share, so a test has to make a stick
        // before it uses root for a box of its own.
        if (!root) root = &canvas("Canvas", 0)->gameObject();
        auto* o = box(name, root, at, {100, 100});
        o->addComponent<ui::Graphic>();
        auto* s = o->addComponent<VirtualJoystick>();
        s->m_radius = 50;
        s->setEndMoveAtCentre(endAtCentre);
        std::string n = name;
        s->onMoveStart().add([this, n] { events.push_back(n + ":start"); });
        s->onMove().add([this, n](Vec2 d) {
            // Repeated moves of one stick are folded into a single entry, so the expected lists do
            // not depend on how many frames a drag lasts. The latest direction is still stored
            // each time.
            if (events.empty() || events.back() != n + ":move") events.push_back(n + ":move");
            lastDir = d;
        });
        s->onMoveEnd().add([this, n] { events.push_back(n + ":end"); });
        s->onCancel().add([this, n] { events.push_back(n + ":cancel"); });
        return s;
    }
    GameObject* root = nullptr;
};

TEST_F(VirtualJoystickTest, PressDragAndReleaseOverTheCancelArea) {
    auto* atk = stick("Atk", {200, -100}, false);
    auto* cancel = box("Cancel", root, {200, 100}, {80, 80});
    atk->m_cancelArea.reset(cancel);
    Vec2 c = onScreen({200, -100});
    input().pointerDown(3, c);
    frames(1);
    EXPECT_TRUE(atk->isTouched());
    // The drag is 100 long on a radius of 50, which would be a length of 2 if it were not limited.
    input().pointerMove(3, c + Vec2{100, 0});  // beyond the radius: length 1
    frames(2);
    EXPECT_NEAR(lastDir.x, 1, 1e-5);
    EXPECT_NEAR(lastDir.y, 0, 1e-5);
    input().pointerMove(3, c);  // back to the centre: no end for this stick
    frames(1);
    input().pointerMove(3, onScreen({200, 100}));
    frames(1);
    input().pointerUp(3, onScreen({200, 100}));
    frames(1);
    // A release over the cancel area raises the cancel first and then the usual end, so a listener
    // can tell in the end event that the move was called off.
    EXPECT_EQ(events, (std::vector<std::string>{"Atk:start", "Atk:move", "Atk:cancel", "Atk:end"}));
    EXPECT_FALSE(atk->isTouched());
    EXPECT_EQ(atk->lastReleasePoint(), onScreen({200, 100}));
    EXPECT_EQ(atk->direction(), Vec2{});
}

TEST_F(VirtualJoystickTest, TwoSticksAtOnceAndTheReturnToCentre) {
    stick("Move", {-200, -100}, true);
    stick("Atk", {200, -100}, false);
    Vec2 m = onScreen({-200, -100}), a = onScreen({200, -100});
    // An offset of 25 on the radius of 50 gives a direction of length 0.5; the attack stick is
    // pulled to the left, hence the -0.5 below.
    input().pointerDown(0, m + Vec2{0, 25});
    input().pointerDown(1, a + Vec2{-25, 0});
    frames(1);
    EXPECT_NEAR(lastDir.x, -0.5f, 1e-5);  // the attack stick reported last
    input().pointerMove(0, m);
    input().pointerMove(1, a);
    frames(1);
    input().pointerUp(0, m);
    input().pointerUp(1, a);
    frames(1);
    // Presses come first in a frame, moves in the sticks' update; the move stick ends at the centre, the attack
    // stick only when lifted.
    EXPECT_EQ(events, (std::vector<std::string>{"Move:start", "Atk:start", "Move:move", "Atk:move", "Move:end", "Atk:end"}));
}

TEST_F(VirtualJoystickTest, DisablingAHeldStickEndsItsMove) {
    auto* s = stick("Move", {0, 0}, true);
    // The press lands 30 from the centre, so the stick reports a move without any drag.
    input().pointerDown(0, onScreen({30, 0}));
    frames(1);
    // The end comes from the disabling itself, with no frame in between. The later release must
    // not add a second one.
    s->setEnabled(false);
    EXPECT_FALSE(s->isTouched());
    input().pointerUp(0, onScreen({30, 0}));
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Move:start", "Move:move", "Move:end"}));
}

TEST_F(VirtualJoystickTest, TheKeyboardStandsInForTheMoveStick) {
    auto* s = stick("Move", {0, 0}, true);
    s->m_keyboardStandIn = true;
    input().keyDown(Key::D);
    input().keyDown(Key::W);
    frames(2);
    // Right and up together would be (1, 1), of length 1.41; scaled to length 1, each part is
    // 0.7071.
    EXPECT_NEAR(lastDir.x, 0.7071f, 1e-3);
    EXPECT_NEAR(lastDir.y, 0.7071f, 1e-3);
    input().keyUp(Key::D);
    input().keyUp(Key::W);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Move:start", "Move:move", "Move:end"}));
    EXPECT_FALSE(s->isTouched());
}

TEST_F(VirtualJoystickTest, PinchNeedsExactlyTwoTouchesOneOfThemMoving) {
    input().pointerDown(0, {100, 100});
    input().pointerDown(1, {200, 100});
    frames(1);
    EXPECT_FALSE(Pinch::active(input()));  // both just began
    input().pointerMove(1, {250, 100});
    frames(1);
    EXPECT_TRUE(Pinch::active(input()));
    // The touches are at x 100 and 250 on the same height, so they are 150 apart.
    EXPECT_FLOAT_EQ(Pinch::distance(input()), 150);
    // A touch still moves in this frame, so it is the third finger alone that ends the pinch.
    input().pointerDown(2, {300, 300});
    input().pointerMove(1, {260, 100});
    frames(1);
    EXPECT_FALSE(Pinch::active(input()));
}
