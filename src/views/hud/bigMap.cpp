#include "views/hud/bigMap.h"

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play,
                            [](engine::ComponentRegistry&) { kro::UI::BaseUI::registerView<bigMap>("bigMap"); });
