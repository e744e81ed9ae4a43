// Arming the player from the bag, by the game controller.
#include "world/GameControl.h"

// On a field map the empty weapon slots are filled from the bag and loaded; that comes with arming.
void GameControl::checkWeapon() {}
