// A sound player on a scene object: music or effects, one clip at a time, with loop and volume, plus
// one-shot sounds that play beside the clip. Without a sound device nothing is heard: a looping clip
// then reads as playing until stopped or paused, one that does not loop is over as soon as it starts.
// Disabling the component or its object stops it. Owned by its object; in templates:
//
//   { "type": "AudioSource", "clip": "audio/bgm_Cave", "loop": true, "volume": 0.6 }
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Stops what plays; play() starts the new clip.
    void setClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    // Takes effect on the next play().
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1, also for what is playing now

    // From the start (after stopping what plays); nothing without a clip or while disabled.
    void play();
    void pause();
    // Continues a paused clip where it stopped.
    void unPause();
    void stop();
    bool isPlaying() const;
    // Plays the clip once at this source's volume times the scale, beside whatever else plays.
    void playOneShot(const AudioClip& clip, float volumeScale = 1);

    void onDisable() override { stop(); }

  private:
    enum class State { stopped, playing, paused };
    static AudioBackend* backend();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    State state_ = State::stopped;
    AudioBackend::Voice voice_;
    bool silentLoop_ = false;  // playing a loop without a voice (no device)
};

}  // namespace engine
