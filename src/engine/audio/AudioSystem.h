// The sound service of one engine: holds the back-end (the device, or silence when none opened), loads
// clips by resource path once and caches them with the engine's resources, and plays one-shot sounds.
// Installed by installTweenAudioSystems; owned by the engine.
//
//   if (auto* audio = engine::AudioSystem::current()) audio->playOneShot("audio/au_Click", 0.8f);
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/System.h"

namespace engine {

class Engine;

class AudioSystem final : public System {
  public:
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);

    // The running engine's audio system; null when it has none (everything is then silent).
    static AudioSystem* current();

    AudioBackend& backend() { return *backend_; }
    // The clip of a .wav or .ogg file at the resource path; the same clip every time. Null, with an
    // error line, when no such file exists or it cannot be decoded.
    std::shared_ptr<const AudioClip> clip(std::string_view path);
    // Plays once at the volume (0..1) and forgets it.
    void playOneShot(std::string_view path, float volume = 1);
    void playOneShot(const AudioClip& clip, float volume = 1);

  private:
    Engine* engine_;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
