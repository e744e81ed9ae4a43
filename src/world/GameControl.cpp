#include "world/GameControl.h"

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/UIManager.h"

bool GameControl::isInHome() const {
    const bool home =
        m_curMap.find(m_homeMap) != std::string::npos || m_curMap.find(m_homeMapTwo) != std::string::npos;
    return home && m_curMap.find("CaveOutSide") == std::string::npos;
}

void GameControl::buySuccess(int32_t shopId) {
    engine::log::warn("shop pack {} is not granted: the shop's grants are not built yet", shopId);
}

void GameControl::InitGame() { engine::log::info("the game starts (the start-up chain is not built yet)"); }

void GameControl::showSaveFail() {
    if (auto* view = m_gameView.get()) view->showDefaultToast(kro::Global::isChinese() ? "当前游戏已保存!" : "Progress saved!");
}

void GameControl::showSaveMessage(std::string_view textKey) {
    const std::string text = kro::Common::GameData::getMsgBykeyStr(textKey);
    if (auto* view = m_gameView.get()) {
        view->showDefaultToast(text);
        return;
    }
    if (engine::GameObject* top = kro::UI::UIManager::GetCurrViewObj())
        GameView::showDefaultToastOn(*top, text);
    else
        engine::log::warn("no view to show \"{}\" on", text);
}
