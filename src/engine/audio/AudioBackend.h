// Where sounds go: the sound device, or nowhere when none opens (headless runs, CI, servers). The base
// class is silent: it decodes nothing and every voice it is asked for is empty. Owned by the audio
// system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class AudioBackend {
  public:
    // Sound data decoded for the device; kept by the clip.
    class Sound {
      public:
        virtual ~Sound() = default;
        virtual float length() const = 0;  // seconds
    };
    // One sound playing on the device. The serial tells a voice from a later one on the same channel.
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;
        bool empty() const { return channel < 0; }
    };

    virtual ~AudioBackend() = default;
    virtual bool hasDevice() const { return false; }
    // Null when the back-end is silent, or (with an error line) when the file cannot be decoded.
    virtual std::shared_ptr<const Sound> load(const std::filesystem::path&) { return nullptr; }
    // An empty voice when nothing can play (silence, or every channel busy). volume 0..1.
    virtual Voice play(const Sound&, float /*volume*/, bool /*loop*/) { return {}; }
    virtual void setVolume(Voice, float /*volume*/) {}
    virtual void pause(Voice) {}
    virtual void resume(Voice) {}
    virtual void stop(Voice) {}
    // False once the voice has ended, was stopped, is paused or was never playing.
    virtual bool isPlaying(Voice) const { return false; }
};

// Plays nothing; every sound is silent.
class NullAudioBackend final : public AudioBackend {};

}  // namespace engine
