#include "state/PlayerData.h"

// The player save file is written by the save-file code; until it exists a game is not written.
void PlayerData::saveToFile() {}
