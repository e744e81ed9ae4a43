/*
 * Gathers the modules' registration into two calls, one for component types and one for an
 * engine's systems, where Input is added ahead of the modules' own.
 */
#include "engine/app/Systems.h"

#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace engine {

void registerEngineTypes() {
    registerRenderTypes();
    registerTweenAudioTypes();
    registerPhysicsTypes();
}

void installSystems(Engine& engine, const Options& options) {
    engine.addSystem(std::make_unique<Input>());
    installRenderSystems(engine, options);
    installTweenAudioSystems(engine, options);
    installPhysicsSystems(engine, options);
}

}  // namespace engine
