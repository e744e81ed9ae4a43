/*
 * Plays a clip for a scene object through one back-end voice and keeps its own state beside it,
 * since the voice may be empty. play, pause, unPause and stop move that state, and isPlaying joins
 * it with what the back-end reports. The back-end is looked up at each use, so calls without an
 * audio system still keep the state right.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

AudioBackend* AudioSource::backend() {
    AudioSystem* sys = AudioSystem::current();
    return sys ? &sys->backend() : nullptr;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioBackend* b = backend()) b->setVolume(voice_, volume_);
}

void AudioSource::play() {
    stop();
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        log::warn("audio source on '{}' cannot play while disabled", gameObject().path());
        return;
    }
    if (AudioBackend* b = backend(); b && clip_->sound()) voice_ = b->play(*clip_->sound(), volume_, loop_);
    // A loop that got no voice is marked, so isPlaying stays true for it until a pause or stop
    // changes the state.
    silentLoop_ = voice_.empty() && loop_;
    state_ = State::playing;
}

void AudioSource::pause() {
    // Asks isPlaying rather than state_, so a clip that has run out is not turned into a paused
    // one.
    if (!isPlaying()) return;
    if (AudioBackend* b = backend()) b->pause(voice_);
    state_ = State::paused;
}

void AudioSource::unPause() {
    if (state_ != State::paused) return;
    if (AudioBackend* b = backend()) b->resume(voice_);
    state_ = State::playing;
}

void AudioSource::stop() {
    if (AudioBackend* b = backend()) b->stop(voice_);
    voice_ = {};
    state_ = State::stopped;
}

bool AudioSource::isPlaying() const {
    if (state_ != State::playing) return false;
    if (voice_.empty()) return silentLoop_;  // silent: a loop goes on, anything else is over
    AudioBackend* b = backend();
    return b && b->isPlaying(voice_);
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    AudioBackend* b = backend();
    // The voice is not kept, so a later stop, pause or setVolume on this source does not reach the
    // one-shot.
    if (b && clip.sound() && isActiveAndEnabled())
        b->play(*clip.sound(), std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false);
}

}  // namespace engine
