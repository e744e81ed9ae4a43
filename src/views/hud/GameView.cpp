#include "views/hud/GameView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/BaseUI.h"

void GameView::showDamageEffect() {}

void GameView::ShowRoleDiedPancel() {}

void GameView::showDefaultToastHeightWithText(const std::string& msg, float /*delayTime*/) {
    m_curShowItemDes = msg;
}

void GameView::showDefaultToast(const std::string& msg) { showDefaultToastOn(gameObject(), msg); }

void GameView::showDefaultToastOn(engine::GameObject& view, const std::string& msg) {
    if (auto* canvas = view.find("Canvas"))
        kro::UI::BaseUI::ShowToast(engine::ui::RectTransform::of(*canvas), msg, engine::Color::white(), "ui/Toast", 20,
                                   false);
}
