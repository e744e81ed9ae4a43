// Registers the component types of the game's framework and game data with the template registry.
#pragma once

namespace kro {

void registerFrameworkTypes();

}  // namespace kro
