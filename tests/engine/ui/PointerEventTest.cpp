/*
 * Feeds presses, moves and releases to the input and checks which object receives which event.
 * Recorder components append to one shared list, so the tests can compare order across objects.
 * Input takes effect when frames are stepped, so each press, move or release is followed by a
 * frame before the result is read. Hit order, bubbling to parents, drags, masks and the button's
 * own states are covered in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Shared by all recorders, as order between objects matters; the fixture's constructor empties it
// before each test.
std::vector<std::string> g_events;

// Records every pointer event it receives, with its name.
class Recorder : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler, public DragHandler {
public:
    void onPointerDown(PointerEvent& e) override { log("down", e); }
    void onPointerUp(PointerEvent& e) override { log("up", e); }
    void onPointerClick(PointerEvent& e) override { log("click", e); }
    void onBeginDrag(PointerEvent& e) override { log("begin", e); }
    void onDrag(PointerEvent& e) override { log("drag", e); }
    void onEndDrag(PointerEvent& e) override { log("end", e); }
    // A copy of the latest event, so its fields can be read after the dispatch is over.
    PointerEvent last;

private:
    void log(const char* what, PointerEvent& e) {
        g_events.push_back(gameObject().name() + ":" + what);
        last = e;
    }
};
}  // namespace

class PointerEventTest : public testing_support::UiFixture {
protected:
    PointerEventTest() { g_events.clear(); }
    // Makes a box that touches can hit, through its Graphic, and that answers them, through its
    // Recorder.
    GameObject* target(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        auto* o = box(name, parent, pos, size);
        o->addComponent<Graphic>();
        o->addComponent<Recorder>();
        return o;
    }
};

TEST_F(PointerEventTest, TheTopmostCanvasTakesTheTapAndOrderFollowsSortingOrder) {
    auto* high = canvas("High", 5);
    auto* low = canvas("Low", 1);  // enabled later, but a lower order: below
    target("A", &high->gameObject(), {0, 0}, {100, 100});
    target("B", &low->gameObject(), {20, 0}, {100, 100});
    // A spans x from -50 to 50 and B from -30 to 70, so 30 lies in both and the canvas order
    // decides.
    tap(onScreen({30, 0}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:down", "A:up", "A:click"}));

    g_events.clear();
    // The new order must count from the next tap on, without enabling the canvas again.
    low->setSortingOrder(9);
    tap(onScreen({30, 0}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"B:down", "B:up", "B:click"}));

    g_events.clear();
    tap(onScreen({-45, 0}));  // only A is there
    tap(onScreen({300, 0}));  // nothing is there
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
}

TEST_F(PointerEventTest, EventsGoUpToTheFirstHandlerAndSkipWhatTakesNoTouches) {
    auto* c = canvas("Canvas", 0);
    auto* panel = target("Panel", &c->gameObject(), {0, 0}, {300, 300});
    auto* label = box("Label", panel, {0, 0}, {50, 50});
    label->addComponent<Graphic>();  // no handler: the panel above it answers
    auto* glass = box("Glass", &c->gameObject(), {0, 0}, {400, 400});
    glass->addComponent<Graphic>()->setRaycastTarget(false);  // drawn on top but lets touches through
    tap(onScreen({0, 0}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
    auto* rec = panel->getComponent<Recorder>();
    EXPECT_EQ(rec->last.position, onScreen({0, 0}));
    // pressed names the object that handled the press, not the label that was hit.
    EXPECT_EQ(rec->last.pressed.get(), panel);
}

TEST_F(PointerEventTest, ADragEndsWithoutAClickAndCarriesPositions) {
    auto* c = canvas("Canvas", 0);
    auto* a = target("A", &c->gameObject(), {0, 0}, {200, 200});
    input().pointerDown(0, onScreen({0, 0}));
    frames(1);
    input().pointerMove(0, onScreen({5, 0}));  // under the threshold
    frames(1);
    // Crossing the threshold sends begin and a first drag in the same frame.
    input().pointerMove(0, onScreen({40, 0}));
    frames(1);
    // The release also moves the pointer, which gives the second drag before up and end. All go to
    // A although the pointer has left it, and no click follows a drag.
    input().pointerUp(0, onScreen({300, 0}));  // lifted away from the object
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:down", "A:begin", "A:drag", "A:drag", "A:up", "A:end"}));
    auto& e = a->getComponent<Recorder>()->last;
    EXPECT_EQ(e.pressPosition, onScreen({0, 0}));
    EXPECT_EQ(e.position, onScreen({300, 0}));

    g_events.clear();
    // A reaches to x = 100, so the press is inside and the release outside. Nine units are too few
    // for a drag, so only the place of the release rules out the click.
    input().pointerDown(0, onScreen({95, 0}));
    frames(1);
    input().pointerUp(0, onScreen({104, 0}));  // just off the object, too near for a drag: no click
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:down", "A:up"}));
}

TEST_F(PointerEventTest, MasksClipTouchesAndScreenPointsConvertToLocal) {
    auto* c = canvas("Canvas", 0);
    auto* view = box("View", &c->gameObject(), {0, 0}, {100, 100});
    view->addComponent<RectMask>();
    target("Row", view, {0, 80}, {100, 100});  // half of it above the view
    tap(onScreen({0, 120}));                    // on the row, outside the mask
    EXPECT_TRUE(g_events.empty());
    // The row begins at y = 30 and the mask ends at 50, so 40 is inside both.
    tap(onScreen({0, 40}));
    EXPECT_EQ(g_events.size(), 3u);

    auto& r = RectTransform::of(*view);
    // At double scale one local unit covers two on the canvas, so (40, -20) becomes (20, -10).
    r.setLocalScale({2, 2, 1});
    Vec2 local;
    ASSERT_TRUE(r.screenPointToLocal(onScreen({40, -20}), local));
    EXPECT_NEAR(local.x, 20, 1e-4);
    EXPECT_NEAR(local.y, -10, 1e-4);
}

TEST_F(PointerEventTest, ButtonsCallListenersInOrderOnlyWhileInteractable) {
    auto* c = canvas("Canvas", 0);
    auto* o = box("Ok", &c->gameObject(), {0, 0}, {100, 40});
    auto* g = o->addComponent<Graphic>();
    auto* b = o->addComponent<Button>();
    std::vector<int> calls;
    b->onClick().add([&] { calls.push_back(1); });
    // add() returns an id, the only thing remove() needs; the listeners around the removed one
    // keep their order.
    int second = b->onClick().add([&] { calls.push_back(2); });
    b->onClick().add([&] { calls.push_back(3); });
    b->onClick().remove(second);
    input().pointerDown(0, onScreen({0, 0}));
    frames(1);
    // Pressing changes the state and colour, but the listeners wait for the release.
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(g->drawColor(), b->m_pressedColor);
    input().pointerUp(0, onScreen({0, 0}));
    frames(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(g->drawColor(), b->m_normalColor);

    b->setInteractable(false);
    // The colour changes at once, with no frame in between.
    EXPECT_EQ(g->drawColor(), b->m_disabledColor);
    tap(onScreen({0, 0}));
    // Still the two calls, 1 and 3, from the first click.
    EXPECT_EQ(calls.size(), 2u);
    b->setInteractable(true);
    b->onClick().removeAll();
    tap(onScreen({0, 0}));
    EXPECT_EQ(calls.size(), 2u);
}
