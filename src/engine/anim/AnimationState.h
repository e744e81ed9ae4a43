// Plays animations of one skeleton's data on numbered tracks: set an animation now, or queue one after
// the current one (with a delay), loop it, clear a track or all of them, and read the current entry. Each
// update advances the tracks and tells the listeners about every event passed (once per pass of a
// looping animation, at its time) and every completed pass (at the duration). Listeners may set, queue
// or clear animations from inside the call. Owned by a skeleton component.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/TrackEntry.h"

namespace engine {

class Skeleton;

class AnimationState {
public:
    using EventListener = std::function<void(const TrackEntry&, const AnimEvent&)>;
    using CompleteListener = std::function<void(const TrackEntry&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Plays animations of other data from now on: every track is cleared, the listeners stay.
    void setData(std::shared_ptr<const SkeletonData> data);

    // Replaces the track's current and queued entries. Null, with a warning, for an unknown animation.
    std::shared_ptr<TrackEntry> setAnimation(int32_t track, std::string_view animation, bool loop);
    // Queues the animation after the last entry of the track: it starts `delay` seconds after that entry
    // started, or, with a delay of 0 or less, at that entry's duration plus the delay. On an empty track
    // it starts after the delay.
    std::shared_ptr<TrackEntry> addAnimation(int32_t track, std::string_view animation, bool loop, float delay);
    void clearTrack(int32_t track);
    void clearTracks();
    // The entry playing on the track; null when there is none.
    std::shared_ptr<TrackEntry> current(int32_t track) const;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s; }

    // Listener ids start at 1; removing an unknown id does nothing.
    int32_t addEventListener(EventListener listener);
    int32_t addCompleteListener(CompleteListener listener);
    void removeListener(int32_t id);

    // Advances every track by dt seconds (times the time scales) and tells the listeners.
    void update(float dt);
    // Poses the skeleton: the setup pose of the bones, then the tracks in order, later ones on top.
    void apply(Skeleton& skeleton) const;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    struct Listener {
        int32_t id;
        EventListener onEvent;
        CompleteListener onComplete;
    };

    const SkeletonData::Animation* find(std::string_view name) const;
    Track* track(int32_t index);
    // Fires what the entry passes from t0 to t1 (track times); false when a listener replaced the entry.
    bool play(int32_t track, const std::shared_ptr<TrackEntry>& entry, float t0, float t1);
    bool fireEvents(int32_t track, const std::shared_ptr<TrackEntry>& entry, float from, float to, bool toIncluded);
    bool fireComplete(int32_t track, const std::shared_ptr<TrackEntry>& entry);
    bool stillCurrent(int32_t track, const std::shared_ptr<TrackEntry>& entry) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<Listener> listeners_;
    int32_t nextListener_ = 1;
    float timeScale_ = 1;
};

}  // namespace engine
