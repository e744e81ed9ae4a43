// The game's program: parses the command line and runs the first scene.
#include <cstdio>
#include <string>
#include <vector>

#include "data/GameLoader.h"
#include "engine/app/Program.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "framework/AudioManager.h"
#include "game/GameLinks.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "ashvale: %s\n", error.c_str());
        std::fprintf(
            stderr,
            "usage: ashvale [--headless] [--frames N] [--fixed-dt S] [--data-dir DIR] [--lang en|zh]\n"
            "               [--screenshot FILE] [--script FILE]\n");
        return 2;
    }
    engine::ProgramHooks hooks;
    // Until the main camera runs them, the program does the camera's start-up work: the data load before
    // the first scene's objects wake (the view manager opens the title screen as it wakes), and the
    // camera's sound source as the default player.
    hooks.beforeScene = [](engine::Engine&) {
        game::registerGameTypes();
        game::installGameLinks();
        kro::Common::GameLoader::initData();
    };
    hooks.afterScene = [](engine::Engine& eng) {
        if (auto* cam = eng.find("Main Camera"))
            kro::AudioManager::m_defaultPlayer.reset(cam->getComponent<engine::AudioSource>());
    };
    return engine::runProgram(*options, "Scenes/Main", hooks);
}
