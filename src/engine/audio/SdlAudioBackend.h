// Sound through SDL_mixer on the system's sound device: clips decoded to the device's format, played on
// a fixed set of mixing channels. Made by the audio system's installer when the program runs with a
// window; owned by the audio system. Decoded sounds keep the device open until the last one is freed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
  public:
    // The opened device, or null (with an info line) when none opens; SDL_AUDIODRIVER chooses the driver.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    bool hasDevice() const override { return true; }
    std::shared_ptr<const Sound> load(const std::filesystem::path& file) override;
    Voice play(const Sound& sound, float volume, bool loop) override;
    void setVolume(Voice voice, float volume) override;
    void pause(Voice voice) override;
    void resume(Voice voice) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;

    struct Device;

  private:
    explicit SdlAudioBackend(std::shared_ptr<Device> device);
    bool owns(Voice voice) const;

    std::shared_ptr<Device> device_;
    std::vector<uint64_t> serials_;  // per channel: the serial of the voice last started there
    std::vector<bool> paused_;  // per channel, kept here: the mixer's own flag is a time stamp that can be 0
    uint64_t nextSerial_ = 1;
};

}  // namespace engine
