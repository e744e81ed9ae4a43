// One animation played on a track of an animation state: which, whether it loops, how far it has played
// and at what speed. Made by setAnimation / addAnimation and shared with the caller, so a kept entry stays
// readable after it has ended or was cleared.
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

class TrackEntry {
public:
    TrackEntry(const SkeletonData::Animation& animation, int32_t track, bool loop)
        : animation_(&animation), track_(track), loop_(loop) {}

    const SkeletonData::Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    // Seconds of one pass of the animation.
    float duration() const { return animation_->duration; }
    int32_t trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Speed of this entry on top of the state's own.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s; }
    // Seconds played on the track (scaled); negative while waiting for its delay.
    float trackTime() const { return trackTime_; }
    // Seconds into the current pass of the animation.
    float animationTime() const;
    // A non-looping entry that has reached its duration.
    bool isComplete() const { return completed_; }

private:
    friend class AnimationState;
    const SkeletonData::Animation* animation_;
    int32_t track_;
    bool loop_;
    float timeScale_ = 1;
    float trackTime_ = 0;
    float delay_ = 0;  // queued entries: the previous entry's track time at which this one starts
    bool completed_ = false;
};

}  // namespace engine
