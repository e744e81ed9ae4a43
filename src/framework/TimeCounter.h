// A countdown with callbacks, stepped by whoever owns it: the game clock steps the counters handed to it
// (power and HP drain, weather, fishing, the HUD clock), and behaviours step their own. Owners hold it by
// shared pointer; the clock's list shares it while it ticks there.
//
//   auto c = std::make_shared<kro::TimeCounter>(30, false);   // 30 s of steps
//   c->mFinishCallBack += {this, &PlayerState::onPowerTick};
//   c->Loop(true);
//   TimeUnit::s_Instance()->addTimeCount(c);
//
// A step passes a started counter into its run state and runs it in the same call. On reaching its
// length the counter ends: finish, finish-with-parameter and end callbacks run in that order, in that
// step; a looping counter then restarts at zero (the overshoot is dropped) and calls its start callback
// on the next step. A finish callback that restarts the counter skips the end callback.
#pragma once

#include <any>
#include <cstdint>

#include "framework/Delegate.h"

namespace kro {

class TimeCounter {
public:
    enum Time_State : int32_t {
        Time_State_none = -1,
        Time_State_start = 1,
        Time_State_run = 2,
        Time_State_end = 3,
        Time_State_max = 4,
    };

    // delta in seconds; a game-time counter runs half its length in seconds of steps (a game-time
    // counter of 10 ends after 5 seconds).
    TimeCounter(float delta, bool isGameTime);

    void Start();
    void updateTime(float dt);
    // Elapsed over length; may pass 1 on the finishing step.
    float getPregress() const { return mTime / mDelta; }
    Time_State getState() const { return mState; }
    bool Loop() const { return mIsLoop; }
    void Loop(bool loop) { mIsLoop = loop; }

    float mTime = 0;   // elapsed seconds since the counter was (re)started
    float mDelta = 0;  // length in seconds
    std::any mParam;   // handed to mFinishWitParam
    Time_State mState = Time_State_none;
    Delegate<> mStartCallback;
    Delegate<> mFinishCallBack;
    Delegate<const std::any&> mFinishWitParam;
    Delegate<TimeCounter&> mEndCallBack;
    bool mIsLoop = false;
};

}  // namespace kro
