/*
 * Runs the loading view from its first frame to its removal. start sets up the panel, the tip and
 * the looping caption; the "exitLoading" message or a direct call ends them. m_exited links the
 * two, since the exit can come before start and can come more than once.
 */
#include "world/LoadingView.h"

#include <random>

#include "data/CodeTexts.h"
#include "data/Global.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/LayerTypes.h"
#include "framework/Random.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<LoadingView>("LoadingView")
        .field("m_panel", &LoadingView::m_panel)
        .field("m_bg", &LoadingView::m_bg)
        .field("m_tips", &LoadingView::m_tips)
        .field("m_desEn", &LoadingView::m_desEn)
        .field("m_desCh", &LoadingView::m_desCh)
        .field("loading", &LoadingView::loading);
});

namespace {

void setAlpha(engine::ui::Graphic& g, float a) {
    engine::Color c = g.color();
    c.a = a;
    g.setColor(c);
}

}  // namespace

LoadingView::LoadingView() {
    // Subscribed in the constructor, so an exit sent before start is heard too.
    onMessage("exitLoading", [this] { exitLoading(); });
}

std::string LoadingView::caption() { return kro::Common::CodeTexts::get(kro::Common::CodeText::loading); }

void LoadingView::start() {
    // Otherwise the panel would turn black again and the fade-in would compete with the fade-out.
    if (m_exited) return;  // a load that ended before the first frame
    if (auto* bg = m_bg.get()) {
        setAlpha(*bg, 0);
        engine::tween::fade(*bg, 1, 1);
    }
    const auto& tips = kro::Global::isChinese() ? m_desCh : m_desEn;
    if (auto* text = m_tips.get(); text && !tips.empty()) {
        auto& random = kro::Random::generator();
        // Both bounds are inclusive: 4 tips give 0 to 3. An empty list would wrap size() - 1
        // around, hence the check above.
        text->setText(tips[std::uniform_int_distribution<size_t>(0, tips.size() - 1)(random)]);
    }
    if (auto* panel = m_panel.get()) panel->setColor({0, 0, 0, 1});
    if (auto* text = loading.get()) {
        text->setText(caption());
        engine::tween::text(*text, caption() + "...", 1.5f).loops(-1);
    }
}

void LoadingView::exitLoading() {
    // A second exit would restart the fade and ask for another destroy.
    if (m_exited) return;
    m_exited = true;
    // The view fades out over the map it opened: touches reach the HUD again at once.
    if (auto* panel = m_panel.get()) {
        panel->setColor({0, 0, 0, 0});
        panel->setRaycastTarget(false);
    }
    for (auto* text : {m_tips.get(), loading.get()})
        if (text) text->gameObject().setActive(false);
    if (auto* bg = m_bg.get()) {
        // A fade-in still running would keep writing the alpha that the fade-out lowers.
        engine::tween::kill(*bg);
        engine::tween::fade(*bg, 0, 1);
    }
    // The delay equals the picture's 1 s fade, so the view goes when the picture is gone.
    engine().destroy(&gameObject(), 1);
}
