// The component types of the game's layers (core, state, play), each registered beside its class: the
// .cpp file of a component registers its type and fields in one block of its layer, and src/game runs
// every layer's blocks once at start-up (game::registerGameTypes), before any template loads.
//
//   // src/actors/monsters/Monster.cpp
//   const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
//       reg.add<Monster>("Monster").field("m_hp", &Monster::m_hp);
//   });
//
// A block is a namespace-scope object: it joins its layer's list as the program loads (the layer
// libraries are linked whole, so no file's block is left out) and stays for the whole process. Blocks run
// in no particular order, so a block registers only its own file's types.
#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace kro {

enum class Layer { core, state, play };

class LayerTypes {
public:
    using Block = void (*)(engine::ComponentRegistry&);

    LayerTypes(Layer layer, Block block);

    // Runs every block of the layer on the registry.
    static void registerLayer(Layer layer, engine::ComponentRegistry& reg = engine::ComponentRegistry::global());
};

}  // namespace kro
