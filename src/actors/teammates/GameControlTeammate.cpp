// The teammates' part of the game controller.
#include "world/GameControl.h"

// The storehouse for the teammate being talked to, the talk itself and the teammates' places at home
// come with the teammates.
void GameControl::ShowStoreHouse() {}

void GameControl::talkToTeammate() {}

void GameControl::setTeammatePosistionInHome() {}

// Recruiting at a teammate's trigger comes with the teammates.
void GameControl::teammateTriggerEvent(const DistanceTriggerEvent& /*e*/) {}
