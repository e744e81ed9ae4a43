#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Counter : public Component {
public:
    std::vector<std::string> log;
    int frames = 0;
    Counter() {
        onMessage("ring", [this] { log.push_back("ring@" + std::to_string(Engine::current().time().frameCount)); });
        onRoutine("countFrames", [this] { return countFrames(); });
    }
    Routine countFrames() {
        for (;;) {
            ++frames;
            co_await nextFrame();
        }
    }
    Routine waitScaled(float s) {
        co_await seconds(s);
        log.push_back("scaled");
    }
    Routine waitReal(float s) {
        co_await realSeconds(s);
        log.push_back("real");
    }
};

class Routines : public testing_support::EngineTest {
protected:
    Counter* counter = eng.createObject("counter")->addComponent<Counter>();
};

TEST_F(Routines, ByNameRunsAtOnceThenOncePerFrameUntilStopped) {
    counter->startRoutine("countFrames");
    EXPECT_EQ(counter->frames, 1);  // ran to its first wait
    frames(3);
    EXPECT_EQ(counter->frames, 4);
    counter->stopRoutine("countFrames");
    frames(3);
    EXPECT_EQ(counter->frames, 4);
    EXPECT_EQ(counter->startRoutine("noSuchRoutine"), 0);
}

TEST_F(Routines, WaitScaledAndUnscaledSecondsAcrossTimeScaleZero) {
    counter->startRoutine(counter->waitScaled(0.5f));
    counter->startRoutine(counter->waitReal(0.5f));
    Time::setTimeScale(0);
    frames(60);
    EXPECT_EQ(counter->log, (std::vector<std::string>{"real"}));
    Time::setTimeScale(1);
    frames(29);
    EXPECT_EQ(counter->log.size(), 1u);
    frames(2);
    EXPECT_EQ(counter->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, StopWithTheirOwnerOnDestroyAndOnDeactivation) {
    counter->startRoutine("countFrames");
    counter->gameObject().setActive(false);
    frames(2);
    EXPECT_EQ(counter->frames, 1);
    counter->gameObject().setActive(true);
    counter->startRoutine("countFrames");
    eng.destroy(&counter->gameObject());
    frames(3);  // destroyed at the end of the first; must not be resumed or crash
}

TEST_F(Routines, WaitForAnAsyncOperation) {
    struct Op : AsyncOp {
        void run() override {}
    };
    auto op = std::make_shared<Op>();
    bool finished = false;
    auto body = [](std::shared_ptr<Op> o, bool* flag) -> Routine {
        co_await engine::wait(o);
        *flag = true;
    };
    counter->startRoutine(body(op, &finished));
    frames(3);
    EXPECT_FALSE(finished);
    eng.queue(op);
    frames(2);
    EXPECT_TRUE(finished);
}

TEST_F(Routines, DelayedCallsFireOnScaledTimeAndCanBeCancelled) {
    counter->invoke("ring", 0.1f);
    EXPECT_TRUE(counter->isInvoking("ring"));
    frames(5);
    EXPECT_TRUE(counter->log.empty());
    frames(2);
    ASSERT_EQ(counter->log.size(), 1u);
    EXPECT_FALSE(counter->isInvoking("ring"));

    counter->log.clear();
    counter->invoke("ring", 0.1f);
    counter->cancelInvoke("ring");
    counter->invokeRepeating("ring", 0.0f, 0.5f);
    seconds(1.01f);
    EXPECT_EQ(counter->log.size(), 3u);  // at 0, 0.5 and 1.0
    counter->cancelInvoke();
    frames(60);
    EXPECT_EQ(counter->log.size(), 3u);
}

TEST_F(Routines, DelayedCallsStopWithTheirOwner) {
    counter->invoke("ring", 0.1f);
    eng.destroy(&counter->gameObject());
    frames(20);  // no call into a destroyed component
}

TEST_F(Routines, TimeCountsFramesAndFixedSteps) {
    struct Fixed : Component {
        int steps = 0;
        float dt = 0;
        void fixedUpdate() override {
            ++steps;
            dt = Time::deltaTime();
        }
    };
    auto* f = eng.createObject("f")->addComponent<Fixed>();
    frames(60);  // one second
    EXPECT_EQ(eng.time().frameCount, 60);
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
