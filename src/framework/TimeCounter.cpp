/*
 * A timer stepped by updateTime: after Start, the next update raises the start callback, and
 * reaching mDelta raises the finish callbacks, then the end callback.
 */
#include "framework/TimeCounter.h"

namespace kro {

TimeCounter::TimeCounter(float delta, bool isGameTime) : mDelta(isGameTime ? delta * 0.5f : delta) {}

void TimeCounter::Start() {
    mTime = 0;
    mState = Time_State_start;
}

void TimeCounter::updateTime(float dt) {
    if (mState == Time_State_start) {
        mStartCallback();
        mState = Time_State_run;
    }
    if (mState != Time_State_run) return;
    mTime += dt;
    if (mTime < mDelta) return;
    mState = Time_State_end;
    mFinishCallBack();
    mFinishWitParam(mParam);
    if (mState != Time_State_end) return;  // a finish callback restarted the counter
    mEndCallBack(*this);
    if (mIsLoop) {
        // The overshoot is dropped: with mDelta 1, a round ending at 1.2 restarts from 0.
        mTime = 0;
        mState = Time_State_start;
    }
}

}  // namespace kro
