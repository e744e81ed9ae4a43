#include "world/returnHome.h"

#include "data/Global.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/LayerTypes.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<returnHome>("returnHome")
        .field("m_spRenderA", &returnHome::m_spRenderA)
        .field("m_spRenderB", &returnHome::m_spRenderB)
        .field("m_textMesh", &returnHome::m_textMesh)
        .field("returnTime", &returnHome::returnTime)
        .field("isCanBreak", &returnHome::isCanBreak);
});

void returnHome::start() {
    if (auto* caption = m_textMesh.get()) {
        caption->setSortingLayerName("top");
        caption->setSortingOrder(9999);
        caption->setText(kro::Global::isChinese() ? "返回基地..." : "Return home...");
    }
    if (auto* fill = m_spRenderB.get()) fill->setSize({0, fill->size().y});
}

void returnHome::update() {
    timer += engine::Time::deltaTime();
    if (timer < returnTime && !isReturn) {
        if (auto* fill = m_spRenderB.get(); fill && m_spRenderA)
            fill->setSize({timer * (m_spRenderA->size().x * 0.5f), fill->size().y});
        return;
    }
    if (!isReturn) {
        isReturn = true;
        if (auto* gc = GameControl::s_Instance())
            if (auto* view = gc->m_gameView.get()) view->returnCavas();
    }
    engine().destroy(&gameObject());
}

void returnHome::onDestroy() { kro::Global::m_isQuickBackHome = false; }
