#include "views/trade/CollectView.h"

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<CollectView>("CollectView");
});

void CollectView::setPickItem(std::map<int32_t, int32_t> dic, bool isCollect) {
    m_pickedItem = std::move(dic);
    m_isCollect = isCollect;
}
