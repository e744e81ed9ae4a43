/*
 * Counts game time, stretches the fill bar with it and asks the HUD for the switch home when the
 * time is up, then destroys its own object. If the object is destroyed earlier, the countdown ends
 * without a switch, and the global flag is cleared either way.
 */
#include "world/returnHome.h"

#include "data/CodeTexts.h"
#include "data/Global.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/LayerTypes.h"
#include "world/GameControl.h"
#include "world/GameHud.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<returnHome>("returnHome")
        .field("m_spRenderA", &returnHome::m_spRenderA)
        .field("m_spRenderB", &returnHome::m_spRenderB)
        .field("m_textMesh", &returnHome::m_textMesh)
        .field("returnTime", &returnHome::returnTime)
        .field("tipText", &returnHome::tipText)
        .field("isCanBreak", &returnHome::isCanBreak);
});

std::string returnHome::caption() { return kro::Common::CodeTexts::get(kro::Common::CodeText::returningHome); }

void returnHome::start() {
    if (auto* text = m_textMesh.get()) {
        text->setSortingLayerName("top");
        text->setSortingOrder(9999);
        text->setText(caption());
    }
    // Only the width starts at 0; the height stays as the template has it, here and in update.
    if (auto* fill = m_spRenderB.get()) fill->setSize({0, fill->size().y});
}

void returnHome::update() {
    timer += engine::Time::deltaTime();
    if (timer < returnTime && !isReturn) {
        // The fill reaches the frame's width when the time is up, whatever the time.
        auto* fill = m_spRenderB.get();
        auto* frame = m_spRenderA.get();
        // With a frame 3 wide and a returnTime of 2, the fill is 3 * 1 / 2 = 1.5 wide after 1 s.
        if (fill && frame && returnTime > 0) fill->setSize({frame->size().x * timer / returnTime, fill->size().y});
        return;
    }
    if (!isReturn) {
        // Set before the HUD is asked, so a further update before the object is gone cannot ask
        // twice.
        isReturn = true;
        if (auto* gc = GameControl::s_Instance())
            if (GameHud* hud = gc->hud()) hud->returnCavas();
    }
    engine().destroy(&gameObject());
}

void returnHome::onDestroy() { kro::Global::m_isQuickBackHome = false; }
