// Installs the game's side of every interface a lower layer owns, so that the lower layer reaches the
// higher one without including it: the player state's HUD (PlayerHud) and world (PlayerWorld), and the
// view manager's lesson step (UIManager::onTeachStep). Called once by the program at start-up, before
// the first scene, and by the test program.
#pragma once

namespace game {

void installGameLinks();

}  // namespace game
