// Puts every process-wide value back as a fresh process has it, for the core layer and for every static
// declared with a kro::ProcessStatic in any layer: Global's settings and paths, the game tables, the
// bus's names and listeners, the object pool, the sound service, every singleton's instance, and the
// statics that keep their start value (the view manager's, the game time, the hooks a higher layer
// installs, ...). Part of game::resetProcess, which every test starts from.
#pragma once

namespace kro {

void resetCoreState();

}  // namespace kro
