#include "story/GuidView.h"

#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFields.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<GuidView>("GuidView")
        .field("mTxtPanel", &GuidView::mTxtPanel)
        .field("mDescrib", &GuidView::mDescrib)
        .field("mArrow", &GuidView::mArrow);
});

namespace {

constexpr float kArrowAbove = 70;  // canvas units from the target's centre to the arrow's

}  // namespace

void GuidView::setTargetObject(engine::GameObject* obj, engine::ui::RectTransform& mCanvas, bool /*hastweener*/,
                               bool isShow) {
    mTarget.reset(obj);
    engine::GameObject* arrow = mArrow.get();
    if (!obj || !arrow) return;
    // The overlay lies at the canvas's origin with scale 1, so canvas places are the arrow's own.
    const engine::Vec3 at = mCanvas.inverseTransformPoint(obj->transform().position());
    arrow->transform().setLocalPosition({at.x, at.y + kArrowAbove, 0});
    if (isShow) arrow->setActive(true);
}

void GuidView::setDescrib(const std::string& text, float delay, bool /*special*/) {
    if (auto* t = mDescrib.get()) t->setText(text);
    if (auto* panel = mTxtPanel.get()) panel->setActive(delay <= 0);
    m_showIn = delay > 0 ? delay : -1;
}

void GuidView::setTextPanelPos(engine::Vec2 position) {
    if (auto* panel = mTxtPanel.get()) panel->transform().setLocalPosition({position.x, position.y, 0});
}

void GuidView::update() {
    if (m_showIn < 0) return;
    m_showIn -= engine::Time::deltaTime();
    if (m_showIn >= 0) return;
    if (auto* panel = mTxtPanel.get()) panel->setActive(true);
}
