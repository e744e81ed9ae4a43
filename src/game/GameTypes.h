// Registers every component type of the game with the template registry: the engine's, then each
// layer's (core, state, play), each registered beside its class (framework/LayerTypes.h). Called once
// by the program and by tests before any template is loaded.
#pragma once

namespace game {

void registerGameTypes();

}  // namespace game
