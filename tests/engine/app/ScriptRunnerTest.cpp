// A scenario's held stick: "hold" presses a stick and keeps it held, towards its direction, while the
// steps after it run, beside another stick's own "stick" step; "release" lifts it. A release with
// nothing held, or a second hold, fails the run with its line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/ScriptRunner.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

class ScriptHold : public testing_support::UiFixture {
protected:
    // Shared with the sticks' listeners: a stick still held when the test ends lets go as the engine
    // goes, after this fixture's own members.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& events = *log;
    GameObject* root = nullptr;

    VirtualJoystick* stick(const char* name, Vec2 at) {
        if (!root) root = &canvas("Canvas", 0)->gameObject();
        auto* o = box(name, root, at, {100, 100});
        o->addComponent<ui::Graphic>();
        auto* s = o->addComponent<VirtualJoystick>();
        s->m_radius = 50;
        s->setEndMoveAtCentre(false);
        std::string n = name;
        s->onMoveStart().add([log = log, n] { log->push_back(n + ":start"); });
        s->onMoveEnd().add([log = log, n] { log->push_back(n + ":end"); });
        return s;
    }
    ScriptRunner::State run(ScriptRunner& script, const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < 600; ++i) {
            auto state = script.beforeFrame(eng);
            if (state != ScriptRunner::State::running) return state;
            frames(1);
            if (eachFrame) eachFrame();
        }
        return ScriptRunner::State::running;
    }
};

TEST_F(ScriptHold, AHeldStickStaysHeldUntilReleasedWhileAnotherMoves) {
    auto* atk = stick("Atk", {300, -100});
    stick("Move", {-300, -100});
    std::string error;
    auto script = ScriptRunner::parse("hold Canvas/Atk 0 1\nstick Canvas/Move 1 0 0.3\nwait 0.5\nrelease\n", error);
    ASSERT_TRUE(script) << error;
    int heldFrames = 0;
    Vec2 dir{};
    EXPECT_EQ(run(*script,
                  [&] {
                      if (atk->isTouched()) {
                          ++heldFrames;
                          dir = atk->direction();
                      }
                  }),
              ScriptRunner::State::passed);
    EXPECT_GT(heldFrames, 45) << "held through the move and the wait";
    EXPECT_NEAR(dir.y, 1, 1e-5f);
    EXPECT_FALSE(atk->isTouched());
    EXPECT_EQ(events, (std::vector<std::string>{"Atk:start", "Move:start", "Move:end", "Atk:end"}));
}

TEST_F(ScriptHold, AReleaseWithoutAHoldAndASecondHoldFail) {
    stick("Atk", {300, -100});
    std::string error;
    auto lone = ScriptRunner::parse("release\n", error);
    ASSERT_TRUE(lone) << error;
    EXPECT_EQ(run(*lone), ScriptRunner::State::failed);
    EXPECT_NE(lone->failure().find("line 1"), std::string::npos) << lone->failure();
    auto twice = ScriptRunner::parse("hold Canvas/Atk 1 0\nhold Canvas/Atk 0 1\n", error);
    ASSERT_TRUE(twice) << error;
    EXPECT_EQ(run(*twice), ScriptRunner::State::failed);
    EXPECT_NE(twice->failure().find("held already"), std::string::npos) << twice->failure();
    EXPECT_FALSE(ScriptRunner::parse("hold Canvas/Atk 1\n", error)) << "a hold needs a direction";
    EXPECT_FALSE(ScriptRunner::parse("type\n", error)) << "a text to type";
}

}  // namespace
