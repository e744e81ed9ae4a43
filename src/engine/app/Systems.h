// The engine's standard systems and component types, installed by the program and by tests.
// Each module installs its own from its registration file.
#pragma once

#include "engine/app/App.h"

namespace engine {

class Engine;

// Every component type the engine's modules offer to templates. Safe to call more than once.
void registerEngineTypes();
// Input, rendering, UI events, tweens, audio, physics and navigation systems for one engine.
void installSystems(Engine& engine, const Options& options);

// One pair per module (render and UI, tweens and audio, physics with animation and navigation).
void registerRenderTypes();
void installRenderSystems(Engine& engine, const Options& options);
void registerTweenAudioTypes();
void installTweenAudioSystems(Engine& engine, const Options& options);
void registerPhysicsTypes();
void installPhysicsSystems(Engine& engine, const Options& options);

}  // namespace engine
