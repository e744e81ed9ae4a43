/*
 * Turns elapsed time into animation on a list of tracks, and then into a pose. update moves each
 * track's entry along, hands the slice of time it passed to play, which calls the event and
 * complete listeners, and brings in the next queued entry once its delay is reached. apply calls
 * no listener: it reads the track times that update left and writes bone rotations, bone positions
 * and slot attachments. A listener can change the tracks in the middle of an update, so entries
 * are held by shared pointer and checked again after every listener call.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The track list grows up to the index a caller asks for, so this bound also limits its size.
constexpr int32_t kMaxTracks = 32;
constexpr int64_t kMaxPassesPerUpdate = 1000;  // a tiny looping animation after a long frame

// Keeps the turn within -180 to 180 degrees so that blending goes the short way: from 350 to 10
// the difference is -340, which becomes 20.
float shortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Keys must be non-empty and sorted by time: front and back are read unchecked and the search is
// binary. Outside the keys the first or last value holds.
template <typename Key, typename Value, typename Mix>
Value sample(const std::vector<Key>& keys, float time, Value Key::*field, Mix mix) {
    if (time <= keys.front().time) return keys.front().*field;
    if (time >= keys.back().time) return keys.back().*field;
    // The early returns leave a key on either side of time. With keys at 0 and 2 and a time of
    // 0.5, b is the key at 2, a the key at 0, and the fraction is 0.25.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float span = b.time - a.time;
    return mix(a.*field, b.*field, span > 0 ? (time - a.time) / span : 1.0f);
}

}  // namespace

// For a 1 second animation a track time of 2.5 reads 0.5 when looped and 1 when not. A negative
// time, an entry still waiting to start, reads 0.
float TrackEntry::animationTime() const {
    float d = animation_->duration;
    float t = std::max(trackTime_, 0.0f);
    if (d <= 0) return 0;
    return loop_ ? std::fmod(t, d) : std::min(t, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// The entries were made from animations of the old data, so they are dropped before it is let go.
void AnimationState::setData(std::shared_ptr<const SkeletonData> data) {
    tracks_.clear();
    data_ = std::move(data);
}

const SkeletonData::Animation* AnimationState::find(std::string_view name) const {
    const SkeletonData::Animation* a = data_ ? data_->findAnimation(name) : nullptr;
    if (!a) log::warn("skeleton '{}' has no animation '{}'", data_ ? data_->name() : "", name);
    return a;
}

// Growing the list can move the tracks, so a Track pointer must not be kept across a call that may
// add one.
AnimationState::Track* AnimationState::track(int32_t index) {
    if (index < 0 || index >= kMaxTracks) {
        log::warn("animation track {} is out of range 0..{}", index, kMaxTracks - 1);
        return nullptr;
    }
    if (static_cast<size_t>(index) >= tracks_.size()) tracks_.resize(static_cast<size_t>(index) + 1);
    return &tracks_[static_cast<size_t>(index)];
}

// The animation is looked up before the track, so an unknown name neither clears the track nor
// adds one.
std::shared_ptr<TrackEntry> AnimationState::setAnimation(int32_t index, std::string_view animation, bool loop) {
    const SkeletonData::Animation* a = find(animation);
    Track* t = a ? track(index) : nullptr;
    if (!t) return nullptr;
    t->queue.clear();
    t->current = std::make_shared<TrackEntry>(*a, index, loop);
    return t->current;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int32_t index, std::string_view animation, bool loop, float delay) {
    const SkeletonData::Animation* a = find(animation);
    Track* t = a ? track(index) : nullptr;
    if (!t) return nullptr;
    auto entry = std::make_shared<TrackEntry>(*a, index, loop);
    if (!t->current) {
        // The wait is a negative track time: a delay of 2 starts at -2, and play fires nothing
        // until the time is above 0.
        entry->trackTime_ = -std::max(delay, 0.0f);
        t->current = entry;
        return entry;
    }
    const TrackEntry& before = t->queue.empty() ? *t->current : *t->queue.back();
    // Counted in the track time of the entry before. After a 3 second entry, a delay of -0.5 gives
    // 2.5 and a delay of 0 gives 3.
    entry->delay_ = delay > 0 ? delay : std::max(0.0f, before.duration() + delay);
    t->queue.push_back(entry);
    return entry;
}

// The track is emptied, not erased, so that the others keep their indexes.
void AnimationState::clearTrack(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < tracks_.size()) tracks_[static_cast<size_t>(index)] = Track{};
}

void AnimationState::clearTracks() { tracks_.clear(); }

std::shared_ptr<TrackEntry> AnimationState::current(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(index)].current;
}

int32_t AnimationState::addEventListener(EventListener listener) {
    listeners_.push_back({nextListener_, std::move(listener), nullptr});
    return nextListener_++;
}

int32_t AnimationState::addCompleteListener(CompleteListener listener) {
    listeners_.push_back({nextListener_, nullptr, std::move(listener)});
    return nextListener_++;
}

void AnimationState::removeListener(int32_t id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// Compares the entry objects, not the animations: a listener that sets the same animation again
// has replaced the entry too.
bool AnimationState::stillCurrent(int32_t index, const std::shared_ptr<TrackEntry>& entry) const {
    return current(index) == entry;
}

bool AnimationState::fireEvents(int32_t index, const std::shared_ptr<TrackEntry>& entry, float from, float to,
                                bool toIncluded) {
    for (const AnimEvent& e : entry->animation().events) {
        if (e.time < from || e.time > to || (e.time == to && !toIncluded)) continue;
        // A listener removed during this event can still be called for it, and one added hears the
        // next event first.
        std::vector<Listener> now = listeners_;  // listeners may add or remove listeners
        for (const Listener& l : now) {
            if (!l.onEvent) continue;
            l.onEvent(*entry, e);
            if (!stillCurrent(index, entry)) return false;
        }
    }
    return true;
}

bool AnimationState::fireComplete(int32_t index, const std::shared_ptr<TrackEntry>& entry) {
    std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
        if (!l.onComplete) continue;
        l.onComplete(*entry);
        if (!stillCurrent(index, entry)) return false;
    }
    return true;
}

// Passes are windows [from, to) of animation time, so a frame boundary never fires an event twice; the
// end of a pass includes the duration itself.
bool AnimationState::play(int32_t index, const std::shared_ptr<TrackEntry>& entry, float t0, float t1) {
    // Nothing fires while the entry waits out its delay, or when a time scale of 0 leaves its time
    // unchanged.
    if (t1 <= 0 || t1 <= t0) return true;
    float d = entry->duration();
    float a0 = std::max(t0, 0.0f), a1 = t1;
    // An entry without length plays once, even when looped. Its events at time 0 need the end
    // included, because the window is empty otherwise.
    if (d <= 0) {
        if (entry->completed_) return true;
        entry->completed_ = true;
        return fireEvents(index, entry, 0, 0, true) && fireComplete(index, entry);
    }
    if (!entry->loop_) {
        if (entry->completed_) return true;
        if (a1 < d) return fireEvents(index, entry, a0, a1, false);
        if (!fireEvents(index, entry, a0, d, true)) return false;
        entry->completed_ = true;
        return fireComplete(index, entry);
    }
    // With d = 2, going from 1.5 to 4.5 gives k0 = 0 and k1 = 2: the windows are 1.5 to 2 and 0 to
    // 2, each followed by the complete call, then 0 to 0.5 without one.
    auto k0 = static_cast<int64_t>(std::floor(a0 / d));
    auto k1 = static_cast<int64_t>(std::floor(a1 / d));
    // Beyond the limit the oldest passes are skipped, so their events and completions are not
    // told.
    k0 = std::max(k0, k1 - kMaxPassesPerUpdate);
    for (int64_t k = k0; k <= k1; ++k) {
        float base = static_cast<float>(k) * d;
        bool whole = k < k1;
        float from = k == k0 ? std::clamp(a0 - base, 0.0f, d) : 0.0f;
        float to = whole ? d : std::clamp(a1 - base, 0.0f, d);
        if (!fireEvents(index, entry, from, to, whole)) return false;
        if (whole && !fireComplete(index, entry)) return false;
    }
    return true;
}

void AnimationState::update(float dt) {
    float scaled = std::max(0.0f, dt * timeScale_);
    // Tracks are reached by index each time, since a listener may grow or clear the list.
    for (int32_t i = 0; static_cast<size_t>(i) < tracks_.size(); ++i) {
        std::shared_ptr<TrackEntry> entry = tracks_[static_cast<size_t>(i)].current;
        if (!entry) continue;
        float left = scaled;  // real seconds still to play on this track
        while (entry) {
            float t0 = entry->trackTime_;
            float t1 = t0 + left * entry->timeScale_;
            auto& queue = tracks_[static_cast<size_t>(i)].queue;
            std::shared_ptr<TrackEntry> next = queue.empty() ? nullptr : queue.front();
            // The whole step belongs to this entry. Its time is stored before play so that
            // listeners read the new one.
            if (!next || t1 < next->delay_) {
                entry->trackTime_ = t1;
                play(i, entry, t0, t1);
                break;
            }
            // An entry queued late may have a delay that already lies behind t0; it then starts at
            // once and the time does not step back.
            float switchAt = std::max(next->delay_, t0);
            entry->trackTime_ = switchAt;
            if (!play(i, entry, t0, switchAt)) break;
            auto& track = tracks_[static_cast<size_t>(i)];
            // A listener may have changed the queue without replacing the current entry, so the
            // switch needs the same entry still in front.
            if (track.queue.empty() || track.queue.front() != next) break;
            // Turns the rest of the track time back into seconds for the next entry. At time scale
            // 2, from 1 with 0.5 left, t1 is 2; a switch at 1.6 leaves 0.4 / 2 = 0.2.
            left = entry->timeScale_ > 0 ? (t1 - switchAt) / entry->timeScale_ : left;
            track.queue.erase(track.queue.begin());
            track.current = next;
            entry = next;
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setBonesToSetupPose();
    // Timelines address bones and slots by index, which only fits a skeleton of the same data.
    if (skeleton.dataPtr() != data_) return;
    for (const Track& t : tracks_) {
        const TrackEntry* e = t.current.get();
        if (!e || e->trackTime() < 0) continue;
        float time = e->animationTime();
        const SkeletonData::Animation& a = e->animation();
        for (const auto& tl : a.bones) {
            Skeleton::Bone& bone = skeleton.bones()[static_cast<size_t>(tl.bone)];
            // Keys are offsets from the setup pose, not from the lower track's result, so a later
            // track replaces an earlier one's rotation of the same bone.
            if (!tl.rotate.empty())
                bone.rotation = bone.data->rotation +
                                sample(tl.rotate, time, &SkeletonData::RotateKey::angle,
                                       [](float x, float y, float f) { return x + shortestTurn(x, y) * f; });
            if (!tl.translate.empty())
                bone.position = bone.data->position + sample(tl.translate, time, &SkeletonData::TranslateKey::offset,
                                                             [](Vec2 x, Vec2 y, float f) { return x + (y - x) * f; });
        }
        for (const auto& tl : a.slots) {
            // Attachments switch without blending: the last key at or before the time holds. Slots
            // are not reset here as bones are, so before the first key the slot keeps what it
            // shows.
            if (tl.attachment.empty() || time < tl.attachment.front().time) continue;
            auto it = std::upper_bound(tl.attachment.begin(), tl.attachment.end(), time,
                                       [](float x, const SkeletonData::AttachmentKey& k) { return x < k.time; });
            skeleton.setAttachment(data_->slots()[static_cast<size_t>(tl.slot)].name, (it - 1)->name);
        }
    }
}

}  // namespace engine
