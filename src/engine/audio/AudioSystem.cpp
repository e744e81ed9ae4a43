/*
 * Turns resource paths into shared clips and plays one-shot sounds through the back-end it owns.
 * Clips go through the resource cache, which is handed a function to find and decode the file. A
 * clip without sound data is valid, and playing it does nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(&engine), backend_(std::move(backend)) {}

AudioSystem* AudioSystem::current() {
    Engine* eng = Engine::currentOrNull();
    return eng ? eng->system<AudioSystem>() : nullptr;
}

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view path) {
    Resources& res = engine_->resources();
    return res.cached<AudioClip>(path, [&]() -> std::shared_ptr<AudioClip> {
        auto file = res.locate(path, {".wav", ".ogg"});
        if (!file) {
            log::error("audio clip '{}' not found (.wav or .ogg under {})", path, res.root().string());
            return nullptr;
        }
        std::shared_ptr<const AudioBackend::Sound> sound;
        if (backend_->hasDevice()) {
            sound = backend_->load(*file);
            // With a device, a file that cannot be decoded gives no clip. Without one, a clip
            // without data is made, so callers get the same objects in a silent run.
            if (!sound) return nullptr;
        }
        return std::make_shared<AudioClip>(std::string(path), std::move(sound));
    });
}

void AudioSystem::playOneShot(std::string_view path, float volume) {
    // A clip that could not be made is passed over, so the caller need not check the path.
    if (auto c = clip(path)) playOneShot(*c, volume);
}

void AudioSystem::playOneShot(const AudioClip& clip, float volume) {
    if (const AudioBackend::Sound* s = clip.sound())
        backend_->play(*s, std::clamp(volume, 0.0f, 1.0f), false);
}

}  // namespace engine
