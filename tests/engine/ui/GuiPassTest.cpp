#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {
// A button and a label at pixel rectangles, as the debug log draws them.
class Buttons : public Component {
public:
    int clicks = 0;
    void onGui() override {
        if (gui::button({850, 150, 100, 30}, "停止Log")) ++clicks;
        gui::label({10, 100, 800, 400}, "start load Map");
    }
};
}  // namespace

class GuiPassTest : public testing_support::UiFixture {};

TEST_F(GuiPassTest, AButtonAtAPixelRectangleDrawsAndReportsItsClick) {
    auto* b = eng.createObject("log")->addComponent<Buttons>();
    frames(2);
    Color before = screen->pixel(900, 540 - 165);
    EXPECT_FALSE(before == Color::black());  // the button is drawn over the black screen
    Vec2 at{900, 540 - 165};  // the GUI counts from the top
    input().pointerDown(0, at);
    frames(2);
    input().pointerUp(0, at);
    frames(2);
    EXPECT_EQ(b->clicks, 1);
    input().pointerDown(0, {100, 100});
    frames(1);
    input().pointerUp(0, {100, 100});
    frames(1);
    EXPECT_EQ(b->clicks, 1);
}
