// The program's main loop: sets up the application's folders and language from the options, makes the
// engine, lets the game register its parts, loads the first scene and steps frames until the frame
// count is reached or the game quits.
#pragma once

#include <functional>

#include "engine/app/App.h"

namespace engine {

class Engine;

struct ProgramHooks {
    std::function<void(Engine&)> beforeScene;  // register component types, systems
    std::function<void(Engine&)> afterScene;   // start the game
    std::function<int()> exitStatus;           // the game's own failure status, when nothing else failed
};

int runProgram(const Options& options, const char* firstScene, const ProgramHooks& hooks);

}  // namespace engine
