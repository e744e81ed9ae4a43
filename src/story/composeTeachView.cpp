#include "story/composeTeachView.h"

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<composeTeachView>("composeTeachView");
});
