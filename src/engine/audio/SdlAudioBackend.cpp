/*
 * Decodes sound files into mixer chunks and plays them on a fixed number of mixing channels.
 * Opening brings up SDL audio and the mixer and puts both under a shared Device, which the
 * back-end and its loaded sounds hold together, so the last holder shuts them down. Playing hands
 * out a voice, a channel with a serial, and later calls check that pair first, so a voice whose
 * channel has gone to another sound is ignored.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

// Clamping comes first because Mix_Volume takes a negative number as a query and would leave the
// volume unchanged. With MIX_MAX_VOLUME at 128, 0.8 gives 102.4 and so 102.
int toMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

struct SdlAudioBackend::Device {
    int frequency = 0;
    int channels = 0;
    int bytesPerFrame = 0;  // every channel of one sample

    ~Device() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

namespace {

class SdlSound final : public AudioBackend::Sound {
  public:
    SdlSound(std::shared_ptr<SdlAudioBackend::Device> device, Mix_Chunk* chunk)
        : device_(std::move(device)), chunk_(chunk) {}
    // The body runs before device_ is released, so the chunk is freed while the mixer is still
    // open.
    ~SdlSound() override { Mix_FreeChunk(chunk_); }

    // Seconds, as decoded bytes over bytes per second: at 44100 Hz and 4 bytes per frame, 352800
    // bytes last 2 seconds.
    float length() const override {
        return static_cast<float>(chunk_->alen) /
               static_cast<float>(device_->frequency * device_->bytesPerFrame);
    }
    Mix_Chunk* chunk() const { return chunk_; }

  private:
    std::shared_ptr<SdlAudioBackend::Device> device_;  // closed only after the last sound is freed
    Mix_Chunk* chunk_;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info("no sound device ({}); sounds are silent", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::info("the sound device did not open ({}); sounds are silent", Mix_GetError());
        // No Device exists yet to undo the initialization above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log::warn("no Ogg decoder ({}); .ogg clips stay silent", Mix_GetError());
    auto device = std::make_shared<Device>();
    Uint16 format = 0;
    // The device's real format is read back, as lengths depend on it: 16-bit stereo gives 16 / 8 *
    // 2 = 4 bytes per frame.
    Mix_QuerySpec(&device->frequency, &format, &device->channels);
    device->bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * device->channels;
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(device)));
}

// Channels start with serial 0 and voices count from 1, so no voice handed out matches an unused
// channel.
SdlAudioBackend::SdlAudioBackend(std::shared_ptr<Device> device)
    : device_(std::move(device)), serials_(kChannels, 0), paused_(kChannels, false) {}

// Sounds that outlive the back-end keep the device open, so playback has to be halted here.
SdlAudioBackend::~SdlAudioBackend() { Mix_HaltChannel(-1); }

std::shared_ptr<const AudioBackend::Sound> SdlAudioBackend::load(const std::filesystem::path& file) {
    // The file is closed here rather than by the mixer, which leaks it when the format is unknown.
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        log::error("{}: cannot be decoded as a sound ({})", file.string(), Mix_GetError());
        return nullptr;
    }
    return std::make_shared<SdlSound>(device_, chunk);
}

// Takes the lowest idle channel; a paused one still counts as playing and keeps its place. When
// all are busy or the mixer refuses, a default voice is returned. The sound must come from this
// class's load, as the cast is unchecked.
AudioBackend::Voice SdlAudioBackend::play(const Sound& sound, float volume, bool loop) {
    // A free channel is picked first so its volume is set before the sound starts.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (Mix_Playing(ch)) continue;
        Mix_Volume(ch, toMixVolume(volume));
        if (Mix_PlayChannel(ch, static_cast<const SdlSound&>(sound).chunk(), loop ? -1 : 0) < 0) return {};
        serials_[static_cast<size_t>(ch)] = nextSerial_;
        paused_[static_cast<size_t>(ch)] = false;
        return {ch, nextSerial_++};
    }
    return {};
}

// The range test guards the index. A voice with serial 5 loses its channel once play stores 9
// there, but a sound that merely ended still owns it.
bool SdlAudioBackend::owns(Voice voice) const {
    return voice.channel >= 0 && voice.channel < kChannels &&
           serials_[static_cast<size_t>(voice.channel)] == voice.serial;
}

void SdlAudioBackend::setVolume(Voice voice, float volume) {
    if (owns(voice)) Mix_Volume(voice.channel, toMixVolume(volume));
}

void SdlAudioBackend::pause(Voice voice) {
    if (!owns(voice)) return;
    Mix_Pause(voice.channel);
    paused_[static_cast<size_t>(voice.channel)] = true;
}

void SdlAudioBackend::resume(Voice voice) {
    if (!owns(voice)) return;
    Mix_Resume(voice.channel);
    paused_[static_cast<size_t>(voice.channel)] = false;
}

void SdlAudioBackend::stop(Voice voice) {
    if (owns(voice)) Mix_HaltChannel(voice.channel);
}

// Mix_Playing is also true for a paused channel, so the flag is needed to tell them apart.
bool SdlAudioBackend::isPlaying(Voice voice) const {
    return owns(voice) && Mix_Playing(voice.channel) != 0 && !paused_[static_cast<size_t>(voice.channel)];
}

}  // namespace engine
