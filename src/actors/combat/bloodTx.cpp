/*
 * Hands the effect's whole object to the engine for delayed removal when it starts.
 */
#include "actors/combat/bloodTx.h"

#include "engine/scene/Engine.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) { reg.add<bloodTx>("bloodTx"); });

void bloodTx::start() { engine().destroy(&gameObject(), kLifeSeconds); }
