// A sound device for tests that keeps every voice it was asked to play, so that what plays, how loud
// and whether it loops can be checked without a sound card. Owned by the audio system it is given to;
// tests keep a plain pointer to it for the life of their engine.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace testing_support {

class RecordingAudioBackend final : public engine::AudioBackend {
public:
    struct Played {
        float volume;
        bool loop;
        bool playing = true;
    };
    std::vector<Played> voices;

    bool hasDevice() const override { return true; }
    std::shared_ptr<const Sound> load(const std::filesystem::path&) override { return std::make_shared<FakeSound>(); }
    Voice play(const Sound&, float volume, bool loop) override {
        voices.push_back({volume, loop});
        return {static_cast<int>(voices.size() - 1), voices.size()};
    }
    void setVolume(Voice v, float volume) override {
        if (!v.empty()) voices[static_cast<size_t>(v.channel)].volume = volume;
    }
    void pause(Voice v) override { set(v, false); }
    void resume(Voice v) override { set(v, true); }
    void stop(Voice v) override { set(v, false); }
    bool isPlaying(Voice v) const override { return !v.empty() && voices[static_cast<size_t>(v.channel)].playing; }

    // The volumes of the voices that do not loop, in the order they were played.
    std::vector<float> oneShots() const {
        std::vector<float> out;
        for (const auto& p : voices)
            if (!p.loop) out.push_back(p.volume);
        return out;
    }

private:
    struct FakeSound final : Sound {
        float length() const override { return 1; }
    };
    void set(Voice v, bool playing) {
        if (!v.empty()) voices[static_cast<size_t>(v.channel)].playing = playing;
    }
};

}  // namespace testing_support
