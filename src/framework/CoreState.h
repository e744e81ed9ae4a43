// Puts every process-wide value of the core layer back as a fresh process has it: Global's settings and
// paths, the game tables, the bus's names and listeners, the object pool, the sound service, the view
// manager's statics, the game time, the analytics wrapper's and every singleton's instance, and the
// hooks a higher layer installs (UIManager::onTeachStep, CustomButtonTwo::s_findHud). Part of
// game::resetProcess, which every test starts from.
#pragma once

namespace kro {

void resetCoreState();

}  // namespace kro
