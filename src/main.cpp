// The game's program: parses the command line and runs the first scene.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Program.h"
#include "data/GameLoader.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "ashvale: %s\n", error.c_str());
        std::fprintf(stderr,
                     "usage: ashvale [--headless] [--frames N] [--fixed-dt S] [--data-dir DIR] [--lang en|zh]\n"
                     "               [--screenshot FILE] [--script FILE]\n");
        return 2;
    }
    engine::ProgramHooks hooks;
    hooks.beforeScene = [](engine::Engine&) { game::registerGameTypes(); };
    hooks.afterScene = [](engine::Engine&) { kro::Common::GameLoader::initData(); };
    return engine::runProgram(*options, "Scenes/Main", hooks);
}
