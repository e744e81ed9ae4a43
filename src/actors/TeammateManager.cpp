/*
 * Defines saveTeammate with an empty body, so calling it does nothing.
 */
#include "actors/TeammateManager.h"

void TeammateManager::saveTeammate() {}
