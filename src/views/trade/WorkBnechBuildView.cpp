#include "views/trade/WorkBnechBuildView.h"

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<WorkBnechBuildView>("WorkBnechBuildView");
});
