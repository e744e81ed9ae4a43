// Gathering and fishing by the game controller.
#include "world/GameControl.h"

// The collect button gathers at the current spot, or fishes; both come with the gathering spots.
void GameControl::CollectBtnSelected() {}

// A timed gather is started only by the collect button, so until gathering exists none runs to end.
void GameControl::disCollecting() {}

bool GameControl::isFishing() const {
    const PlayerLogic* player = m_playerControl.get();
    return player && player->IsFishing();
}

// The fishing countdown comes with fishing; so far the player's fishing pose ends.
void GameControl::stopFishing() {
    if (auto* player = m_playerControl.get()) player->IsFishing(false);
}

// The current spot and its queue, and the collect button for them, come with the gathering spots.
void GameControl::collectAreaEvent(const DistanceTriggerEvent& /*e*/) {}

// Casting, reeling in and the bite's timer come with fishing.
void GameControl::startFishing() {}

void GameControl::resetFishTimeCount() {}
