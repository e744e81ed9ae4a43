// Gathering and fishing by the game controller.
#include "world/GameControl.h"

// The collect button gathers at the current spot, or fishes; both come with the gathering spots.
void GameControl::CollectBtnSelected() {}

// Fishing comes with the gathering spots; until then no line is ever out.
void GameControl::startFishing() {}

bool GameControl::isFishing() const { return false; }

void GameControl::stopFishing() {}

void GameControl::resetFishTimeCount() {}
