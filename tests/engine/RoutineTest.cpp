/*
 * Runs a component's coroutines and delayed calls through the engine's frames and checks when they
 * act and when they stop. Counter writes a word to a journal owned by the fixture at each step,
 * and a test starts something, advances the engine and compares the journal. Sixty frames make one
 * second, which is where the frame counts come from. In a test seconds() advances the engine,
 * while inside Counter the same name gives something to await.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Writes what its routines and delayed calls do into a journal that outlives it.
class Counter : public Component {
public:
    // Must be set before anything is noted, because note() writes straight through it; the
    // fixture's constructor does so.
    std::vector<std::string>* journal = nullptr;
    Counter() {
        onMessage("ring", [this] { note("ring"); });
        // This registers a factory: calling countFrames() makes a new coroutine, so a later start
        // by name begins from the top.
        onRoutine("countFrames", [this] { return countFrames(); });
    }
    void note(std::string what) { journal->push_back(std::move(what)); }
    // The note comes before the wait, so starting it writes one "frame" at once and each
    // resumption writes another. It has no end of its own and runs until stopped.
    Routine countFrames() {
        for (;;) {
            note("frame");
            co_await nextFrame();
        }
    }
    // The wait length is passed by value, so it is copied into the coroutine and outlasts the call
    // that made it.
    Routine waitScaled(float s) {
        co_await seconds(s);
        note("scaled");
    }
    Routine waitReal(float s) {
        co_await realSeconds(s);
        note("real");
    }
};

class Routines : public testing_support::EngineTest {
protected:
    std::vector<std::string> journal;
    // The engine belongs to the base class, which is constructed before this member, so it can be
    // used here.
    Counter* counter = eng.createObject("counter")->addComponent<Counter>();

    Routines() { counter->journal = &journal; }
};

TEST_F(Routines, ByNameRunsAtOnceThenOncePerFrameUntilStopped) {
    counter->startRoutine("countFrames");
    EXPECT_EQ(journal.size(), 1u);  // ran to its first wait
    frames(3);
    EXPECT_EQ(journal.size(), 4u);
    counter->stopRoutine("countFrames");
    frames(3);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(counter->startRoutine("noSuchRoutine"), 0);
}

TEST_F(Routines, WaitScaledAndUnscaledSecondsAcrossTimeScaleZero) {
    counter->startRoutine(counter->waitScaled(0.5f));
    counter->startRoutine(counter->waitReal(0.5f));
    Time::setTimeScale(0);
    // One real second at scale 0 ends the unscaled wait and leaves the scaled one with its full
    // 0.5 s to go.
    frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"real"}));
    Time::setTimeScale(1);
    // 29 frames are 0.483 s, just short of 0.5; two more make 0.517 s.
    frames(29);
    EXPECT_EQ(journal.size(), 1u);
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, StopWithTheirOwnerOnDestroyAndOnDeactivation) {
    counter->startRoutine("countFrames");
    counter->gameObject().setActive(false);
    frames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"frame"});
    // Becoming active again does not resume the stopped routine, so it is started anew.
    counter->gameObject().setActive(true);
    counter->startRoutine("countFrames");
    eng.destroy(&counter->gameObject());
    frames(1);  // still there for the rest of this frame, so it runs in it; then it is destroyed
    const std::vector<std::string> atTheEnd(journal);
    // One from the first start, one from the second start, one from the last frame before
    // destruction.
    EXPECT_EQ(atTheEnd, (std::vector<std::string>{"frame", "frame", "frame"}));
    frames(3);
    EXPECT_EQ(journal, atTheEnd);
}

TEST_F(Routines, WaitForAnAsyncOperation) {
    struct Op : AsyncOp {
        void run() override {}
    };
    auto op = std::make_shared<Op>();
    bool finished = false;
    // The lambda captures nothing and takes parameters, since parameters are copied into the
    // coroutine while captures would stay in the lambda object. The flag is a plain pointer, so
    // the local it points to must outlive the routine.
    auto body = [](std::shared_ptr<Op> o, bool* flag) -> Routine {
        co_await engine::wait(o);
        *flag = true;
    };
    counter->startRoutine(body(op, &finished));
    frames(3);
    EXPECT_FALSE(finished);
    // The wait ends only after the operation has gone through the engine's queue; the three frames
    // before show that it does not end by itself.
    eng.queue(op);
    frames(2);
    EXPECT_TRUE(finished);
}

TEST_F(Routines, DelayedCallsFireOnScaledTimeAndCanBeCancelled) {
    counter->invoke("ring", 0.1f);
    EXPECT_TRUE(counter->isInvoking("ring"));
    // Five frames are 0.083 s, before the call is due at 0.1; seven are 0.117 s.
    frames(5);
    EXPECT_TRUE(journal.empty());
    frames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"ring"});
    EXPECT_FALSE(counter->isInvoking("ring"));

    journal.clear();
    counter->invoke("ring", 0.1f);
    // Were this not cancelled, a fourth ring at 0.1 s would spoil the count below.
    counter->cancelInvoke("ring");
    counter->invokeRepeating("ring", 0.0f, 0.5f);
    seconds(1.01f);
    EXPECT_EQ(journal.size(), 3u);  // at 0, 0.5 and 1.0
    counter->cancelInvoke();
    frames(60);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(Routines, DelayedCallsStopWithTheirOwner) {
    counter->invoke("ring", 0.1f);
    counter->invokeRepeating("ring", 0.05f, 0.05f);
    // The owner lasts to the end of the next frame, 0.017 s in, and the earliest ring is due at
    // 0.05 s.
    eng.destroy(&counter->gameObject());
    frames(20);  // both would have rung by now
    EXPECT_TRUE(journal.empty());
}

TEST_F(Routines, TimeCountsFramesAndFixedSteps) {
    struct Fixed : Component {
        int steps = 0;
        float dt = 0;
        void fixedUpdate() override {
            ++steps;
            // Read inside a fixed step, the delta is the step's length of 0.02 s and not the
            // frame's 1/60.
            dt = Time::deltaTime();
        }
    };
    auto* f = eng.createObject("f")->addComponent<Fixed>();
    frames(60);  // one second
    EXPECT_EQ(eng.time().frameCount, 60);
    // One second holds 1 / 0.02 = 50 steps; rounding in the summed frame times may shift the last
    // one by a frame.
    EXPECT_NEAR(f->steps, 50, 1);
    EXPECT_FLOAT_EQ(f->dt, 0.02f);
    Time::setTimeScale(0);
    int before = f->steps;
    frames(10);
    EXPECT_EQ(f->steps, before);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
}

}  // namespace
