/*
 * Checks an on-screen log that gathers lines sent through its static Log call and is worked by two
 * drawn buttons. Lines reach whichever instance is current, so they are dropped before one exists
 * and after its object is destroyed. Clicks are simulated through the pointer input, with frames
 * in between so that the buttons can react.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/UiFixture.h"
#include "framework/LogScript.h"

using namespace engine;
using kro::LogScript;

class LogScriptTest : public testing_support::UiFixture {
protected:
    // A click on a GUI rectangle given from the screen's top left.
    void click(Rect r) {
        // GUI rectangles count y downwards and the pointer counts it upwards on a screen 540 high:
        // kSwitch has its centre at (900, 375).
        const Vec2 at{r.x + r.width / 2, 540 - (r.y + r.height / 2)};
        input().pointerDown(0, at);
        frames(2);
        input().pointerUp(0, at);
        frames(2);
    }
    static constexpr Rect kSwitch{850, 150, 100, 30}, kClear{850, 100, 100, 30};
};

TEST_F(LogScriptTest, CollectsOnlyItsOwnLinesAndIsDrivenByItsButtons) {
    LogScript::Log("before any log");  // nothing to write to
    auto* cam = camera();
    auto* log = cam->gameObject().addComponent<LogScript>();
    LogScript::Log("start load Map");
    log::info("an engine line");
    LogScript::Log("loadMap over");
    EXPECT_EQ(log->sb, "\nstart load Map\nloadMap over");
    frames(2);

    click(kSwitch);
    EXPECT_FALSE(LogScript::m_enable);
    click(kClear);  // not drawn while stopped
    EXPECT_EQ(log->sb, "\nstart load Map\nloadMap over");
    click(kSwitch);
    EXPECT_TRUE(LogScript::m_enable);
    click(kClear);
    EXPECT_EQ(log->sb, "");

    eng.destroy(&cam->gameObject());
    frames(1);
    EXPECT_EQ(LogScript::s_Instance(), nullptr);
    LogScript::Log("after");  // gone with the camera: the line goes nowhere
    auto* next = eng.createObject("Main Camera")->addComponent<LogScript>();
    EXPECT_EQ(LogScript::s_Instance(), next);
    EXPECT_EQ(next->sb, "");
}
