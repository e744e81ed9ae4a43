/*
 * Instantiates UI templates by path and checks what they build: canvas order, rectangles, and the
 * calls bound to a click. A test component logs the messages it receives, so their order and
 * arguments can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {
// Answers the messages the template binds, in the order they came.
class TestBag : public Component {
public:
    std::vector<std::string> calls;
    TestBag() {
        onMessage("keyBag", [this](const Value& v) { calls.push_back("keyBag " + std::to_string(valueAs<int32_t>(v))); });
        onMessage("named", [this](const Value& v) { calls.push_back("named " + valueAs<std::string>(v)); });
        // Takes an object reference, which may be empty and is then logged as "none".
        onMessage("pick", [this](const Value& v) {
            auto o = valueAs<Ref<GameObject>>(v);
            calls.push_back("pick " + (o ? o->name() : std::string("none")));
        });
    }
};
}  // namespace

class TemplateBindingTest : public testing_support::UiFixture {
protected:
    // Must run before instantiate(), so that the template can find the component by this name.
    TemplateBindingTest() { ComponentRegistry::global().add<TestBag>("TestBag"); }
};

TEST_F(TemplateBindingTest, RectsPlaceObjectsAndBoundCallsRunInOrderWithTheirArguments) {
    GameObject* panel = eng.instantiate("Prefabs/ui/BagPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getComponent<ui::Canvas>()->sortingOrder(), 3);
    frames(1);
    auto& keys = ui::RectTransform::of(*panel->find("Keys"));
    EXPECT_EQ(keys.anchoredPosition(), Vec2(10, -10));
    // y counts upwards: the top edge is 540 - 10 = 530, and a height of 40 puts the bottom at 490.
    Rect onScreen = keys.worldBounds();  // the canvas's top left corner is (0, 540)
    EXPECT_EQ(onScreen, (Rect{10, 490, 120, 40}));

    tap(onScreen.center());
    auto* bag = panel->find("Bag")->getComponent<TestBag>();
    EXPECT_EQ(bag->calls, (std::vector<std::string>{"keyBag 3", "named gold", "pick Keys"}));
    EXPECT_TRUE(panel->find("Bag/Shown")->activeSelf());
}

TEST_F(TemplateBindingTest, AnUnknownRectKeyIsReportedWithTheObject) {
    // Has to exist before instantiate(), which is where the error is logged. The object is still
    // created.
    log::Capture cap;
    GameObject* o = eng.instantiate("Prefabs/ui/BadRect");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(cap.has(log::Level::error, {"BadRect", "Box", "anchoredPos"}));
}
