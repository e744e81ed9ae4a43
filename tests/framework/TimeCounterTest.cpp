/*
 * Drives a single counter by hand with updateTime and checks which callbacks come, and in what
 * order, through a journal of strings. Start() arms the counter, the next step reports the start,
 * and the step that reaches the length reports finish, then the parameter, then the end. Time is
 * passed in as plain numbers, so no engine or frame loop is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TimeCounter.h"

using kro::TimeCounter;

namespace {

// A counter whose callbacks write into a journal.
struct Watched {
    TimeCounter counter;
    std::vector<std::string> calls;

    // The callbacks hold this object's address, so a Watched must stay where it was built. The
    // parameter is stored as std::string because any_cast needs that exact type and would throw
    // for a string literal.
    Watched(float delta, bool isGameTime) : counter(delta, isGameTime) {
        counter.mParam = std::string("p");
        counter.mStartCallback += [this] { calls.push_back("start"); };
        counter.mFinishCallBack += [this] { calls.push_back("finish"); };
        counter.mFinishWitParam +=
            [this](const std::any& p) { calls.push_back("param:" + std::any_cast<std::string>(p)); };
        counter.mEndCallBack += [this](TimeCounter& c) { calls.push_back(&c == &counter ? "end" : "end?"); };
    }
};

TEST(TimeCounter, StepsOfPointFourOnOneSecond) {
    Watched w(1, false);
    w.counter.Start();
    w.counter.updateTime(0.4f);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"start"}));
    EXPECT_FLOAT_EQ(w.counter.mTime, 0.4f);
    EXPECT_EQ(w.counter.getState(), TimeCounter::Time_State_run);
    w.counter.updateTime(0.4f);
    EXPECT_EQ(w.calls.size(), 1u);
    w.counter.updateTime(0.4f);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"start", "finish", "param:p", "end"}));
    EXPECT_EQ(w.counter.getState(), TimeCounter::Time_State_end);
    EXPECT_FLOAT_EQ(w.counter.getPregress(), 1.2f);  // the whole finishing step counts
    w.counter.updateTime(5);
    EXPECT_EQ(w.calls.size(), 4u);  // an ended counter does nothing until restarted
}

TEST(TimeCounter, AGameTimeCounterRunsHalfItsLength) {
    Watched w(10, true);
    // The length 10 is halved to 5, so four steps of 1 fall short and the fifth reaches it.
    EXPECT_FLOAT_EQ(w.counter.mDelta, 5);
    w.counter.Start();
    for (int i = 0; i < 4; ++i) w.counter.updateTime(1);
    EXPECT_EQ(w.counter.getState(), TimeCounter::Time_State_run);
    w.counter.updateTime(1);
    EXPECT_EQ(w.counter.getState(), TimeCounter::Time_State_end);
}

TEST(TimeCounter, NeverStartedNeverCalls) {
    // At length zero the first step would finish a started counter, so the silence comes from the
    // missing Start().
    Watched w(0, false);
    for (int i = 0; i < 3; ++i) w.counter.updateTime(1);
    EXPECT_TRUE(w.calls.empty());
    EXPECT_EQ(w.counter.getState(), TimeCounter::Time_State_none);
}

TEST(TimeCounter, ALoopRestartsAtZeroAndStartsAgainOnTheNextStep) {
    Watched w(1, false);
    w.counter.Loop(true);
    w.counter.Start();
    // The 0.5 past the end is dropped, not carried into the next lap.
    w.counter.updateTime(1.5f);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"start", "finish", "param:p", "end"}));
    EXPECT_EQ(w.counter.getState(), TimeCounter::Time_State_start);
    EXPECT_FLOAT_EQ(w.counter.mTime, 0);
    w.counter.updateTime(0.25f);
    EXPECT_EQ(w.calls.back(), "start");
    EXPECT_FLOAT_EQ(w.counter.mTime, 0.25f);
}

TEST(TimeCounter, ARestartInsideTheFinishCallbackSkipsTheEnd) {
    Watched w(1, false);
    bool restarted = false;
    w.counter.mFinishCallBack += [&] {
        // The flag limits the restart to the first finish, so that the second run can reach its
        // end callback.
        if (!restarted) w.counter.Start();
        restarted = true;
    };
    w.counter.Start();
    w.counter.updateTime(1);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"start", "finish", "param:p"}));
    EXPECT_EQ(w.counter.getState(), TimeCounter::Time_State_start);
    // One step both starts and finishes here, as 1 already covers the whole length.
    w.counter.updateTime(1);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"start", "finish", "param:p", "start", "finish", "param:p", "end"}));
}

}  // namespace
