/*
 * Registers the ActionEventManager component under its name in the play layer.
 */
#include "story/ActionEventManager.h"

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play,
                            [](engine::ComponentRegistry& reg) { reg.add<ActionEventManager>("ActionEventManager"); });
