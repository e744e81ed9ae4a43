// Map switching by the game controller.
#include "world/GameControl.h"

// The change-map button switches to the map its entrance names; the switch comes with the entrances.
void GameControl::keyToNextMap() {}
