#include "story/GuidView.h"

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<GuidView>("GuidView").field("mTxtPanel", &GuidView::mTxtPanel);
});

void GuidView::setTargetObject(engine::GameObject* obj, engine::ui::RectTransform& /*mCanvas*/, bool /*hastweener*/,
                               bool /*isShow*/) {
    mTarget.reset(obj);
}
