#include "actors/teammates/TeammateManager.h"

void TeammateManager::saveTeammate() {}
