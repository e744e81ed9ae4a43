// A scenario's held stick: "hold" presses a stick and keeps it held, towards its direction, while the
// steps after it run, beside another stick's own "stick" step; "release" lifts it. A release with
// nothing held, or a second hold, fails the run with its line. And which frames a script can see: the
// one before each screenshot and the last one, which a headless run draws alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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

TEST_F(ScriptHold, OnlyTheFramesBeforeAScreenshotAndTheLastOneAreSeen) {
    stick("Move", {-300, -100});
    const auto shots = std::filesystem::temp_directory_path() / ("ashvale-seen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(shots);
    const std::string a = (shots / "a.png").string(), b = (shots / "b.png").string();
    std::string error;
    // A shot after a wait, one after a key and a log line, and the wait and the stick that end the script.
    auto script = ScriptRunner::parse(
        "wait 0.1\nscreenshot " + a + "\nkey Z\nlog here\nscreenshot " + b + "\nwait 0.05\nstick Canvas/Move 1 0 0.1\n",
        error);
    ASSERT_TRUE(script) << error;
    std::vector<bool> seen;
    auto state = ScriptRunner::State::running;
    std::vector<size_t> shotAfter;  // the frame drawn last when each screenshot was written
    for (int i = 0; i < 600 && state == ScriptRunner::State::running; ++i) {
        const size_t shotsBefore = std::filesystem::exists(a) + std::filesystem::exists(b);
        state = script->beforeFrame(eng);
        const size_t shotsNow = std::filesystem::exists(a) + std::filesystem::exists(b);
        for (size_t n = shotsBefore; n < shotsNow; ++n) shotAfter.push_back(seen.size() - 1);
        if (state != ScriptRunner::State::running) break;
        seen.push_back(script->nextFrameSeen(eng.time().unscaledTime + 1.0f / 60));
        frames(1);
    }
    std::filesystem::remove_all(shots);
    ASSERT_EQ(state, ScriptRunner::State::passed) << script->failure();
    ASSERT_EQ(shotAfter.size(), 2u);
    std::vector<size_t> seenFrames;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i]) seenFrames.push_back(i);
    EXPECT_EQ(seenFrames, (std::vector<size_t>{shotAfter[0], shotAfter[1], seen.size() - 1}));
}

}  // namespace
