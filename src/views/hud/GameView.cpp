#include "views/hud/GameView.h"

void GameView::showDamageEffect() {}

void GameView::ShowRoleDiedPancel() {}

void GameView::showDefaultToastHeightWithText(const std::string& msg, float /*delayTime*/) {
    m_curShowItemDes = msg;
}
