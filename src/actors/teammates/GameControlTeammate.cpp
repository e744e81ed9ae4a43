// The teammates' part of the game controller.
#include "world/GameControl.h"

#include "actors/teammates/TeammateData.h"
#include "engine/core/Log.h"
#include "framework/UIManager.h"
#include "views/inventory/StoreHouse.h"

// The storehouse for the teammate being talked to: its character page, for giving and treating.
void GameControl::ShowStoreHouse() {
    engine::GameObject* mate = m_CurrChatTeamer.get();
    TeammateData* data = mate ? mate->getComponent<TeammateData>() : nullptr;
    if (!data) {
        engine::log::warn("no teammate is being talked to; the storehouse stays closed");
        return;
    }
    if (auto* store =
            dynamic_cast<StoreHouse*>(kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_storehouse, nullptr))) {
        store->m_isRole = false;
        store->m_teamData.reset(data);
    }
    if (auto* hud = m_gameView.get()) hud->CloseTeamerPancel();
}

// The talk itself and the teammates' places at home come with the teammates.

void GameControl::talkToTeammate() {}

void GameControl::setTeammatePosistionInHome() {}

// Recruiting at a teammate's trigger comes with the teammates.
void GameControl::teammateTriggerEvent(const DistanceTriggerEvent& /*e*/) {}
