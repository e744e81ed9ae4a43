// Registers the component types of the world, the actors, the HUD and the story (with their template
// fields) with the template registry. Called once by game::registerGameTypes.
#pragma once

namespace play {

void registerPlayTypes();

}  // namespace play
