// Gathering and fishing by the game controller.
#include "world/GameControl.h"

// The collect button gathers at the current spot, or fishes; both come with the gathering spots.
void GameControl::CollectBtnSelected() {}
