// Registers every component type of the game with the template registry. Called once by the program and
// by tests before any template is loaded.
#pragma once

namespace game {

void registerGameTypes();

}  // namespace game
