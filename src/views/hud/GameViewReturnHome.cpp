// The HUD's quick return home: the countdown over the player and the switch to the home map.
#include <algorithm>

#include "engine/scene/Engine.h"
#include "state/PlayerData.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"
#include "world/returnHome.h"

void GameView::stopReturnHome() {
    engine::GameObject* countdown = m_curReturnPrefab.get();
    auto* bar = countdown ? countdown->getComponent<returnHome>() : nullptr;
    if (bar && bar->isCanBreak) engine().destroy(countdown);
}

// Home is SafeRoom once it is unlocked. The expedition page is not due: the player goes home, and
// dying at home revives there.
void GameView::returnCavas() {
    auto* gc = GameControl::s_Instance();
    if (!gc) return;
    const auto& maps = PlayerData::m_curUnlockMap;
    const bool safeRoom = std::find(maps.begin(), maps.end(), "Prefabs/map/SafeRoom") != maps.end();
    gc->setNextMap(safeRoom ? "Prefabs/map/SafeRoom" : "Prefabs/map/CaveOut", 0, false, false);
    gc->toNextMap();
}
