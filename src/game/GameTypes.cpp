/*
 * Registers the engine's component types first, then those of the core, state and play layers in
 * that order.
 */
#include "game/GameTypes.h"

#include "engine/app/Systems.h"
#include "framework/LayerTypes.h"

namespace game {

void registerGameTypes() {
    engine::registerEngineTypes();
    for (auto layer : {kro::Layer::core, kro::Layer::state, kro::Layer::play}) kro::LayerTypes::registerLayer(layer);
}

}  // namespace game
