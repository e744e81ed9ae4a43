// Puts the whole process back as a fresh program has it, before its first scene: every layer's
// process-wide state (PlayerData::resetState with the item store and the bag, kro::resetCoreState),
// the engine's language override (as without --lang) and the game's links between the layers
// (installGameLinks). The registered component types stay. Every test starts from it
// (tests/TestMain.cpp).
#pragma once

namespace game {

void resetProcess();

}  // namespace game
