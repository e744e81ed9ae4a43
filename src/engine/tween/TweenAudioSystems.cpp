/*
 * Tells the component registry how to read an audio source's clip, loop and volume from JSON, and
 * gives an engine its tween and audio systems.
 */
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/Systems.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void registerTweenAudioTypes() {
    ComponentRegistry::global()
        .add<AudioSource>("AudioSource")
        .custom("clip",
                [](AudioSource& source, const nlohmann::json& v, FieldContext& ctx) {
                    std::string path;
                    readField(v, path, ctx);
                    // A dry run still puts the value through readField but asks for no clip; an
                    // empty path leaves the source's clip alone.
                    if (ctx.dryRun || path.empty()) return;
                    if (AudioSystem* audio = AudioSystem::current()) source.setClip(audio->clip(path));
                })
        .custom("loop",
                [](AudioSource& source, const nlohmann::json& v, FieldContext& ctx) {
                    bool loop = false;
                    readField(v, loop, ctx);
                    source.setLoop(loop);
                })
        .custom("volume", [](AudioSource& source, const nlohmann::json& v, FieldContext& ctx) {
            // Volume 1 is what the source gets if readField leaves the variable as it is.
            float volume = 1;
            readField(v, volume, ctx);
            source.setVolume(volume);
        });
}

void installTweenAudioSystems(Engine& engine, const Options& options) {
    engine.addSystem(std::make_unique<TweenSystem>(engine));
    std::unique_ptr<AudioBackend> backend;
    if (!options.headless) backend = SdlAudioBackend::open();
    // Reached when headless and also when open gives no backend, so the audio system is never
    // handed a null one.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    engine.addSystem(std::make_unique<AudioSystem>(engine, std::move(backend)));
}

}  // namespace engine
