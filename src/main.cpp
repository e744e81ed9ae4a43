// The game's program: parses the command line and runs the first scene.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Program.h"
#include "framework/DesktopControls.h"
#include "framework/Random.h"
#include "game/GameLinks.h"
#include "game/GameTypes.h"

namespace {

constexpr const char* kUsage =
    "usage: ashvale [--headless] [--frames N] [--fixed-dt S] [--data-dir DIR] [--lang en|zh]\n"
    "               [--screenshot FILE] [--script FILE] [--seed N] [--help]\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "ashvale: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        std::printf("%s\n%s\n", kUsage, kro::DesktopControls::text(false).c_str());
        return 0;
    }
    engine::ProgramHooks hooks;
    // The first scene's main camera runs the start-up data load as it wakes, before the view manager
    // opens the title screen.
    hooks.beforeScene = [seed = options->seed](engine::Engine&) {
        if (seed) kro::Random::seed(*seed);
        game::registerGameTypes();
        game::installGameLinks();
    };
    return engine::runProgram(*options, "Scenes/Main", hooks);
}
