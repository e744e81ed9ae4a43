// The game's program: parses the command line and runs the first scene.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Program.h"
#include "framework/DesktopControls.h"
#include "framework/Random.h"
#include "framework/StartFault.h"
#include "game/Editors.h"
#include "game/GameLinks.h"
#include "game/GameTypes.h"

namespace {

constexpr const char* kUsage =
    "usage: ashvale [--headless] [--frames N] [--fixed-dt S] [--data-dir DIR] [--cache-dir DIR]\n"
    "               [--lang en|zh] [--screenshot FILE] [--script FILE] [--seed N] [--help]\n"
    "       ashvale --editor cinema [--assets DIR] [--lang en|zh]\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::parseOptions(args, error);
    const game::Editor* editor = nullptr;
    if (options && !options->editor.empty() && !(editor = game::editorNamed(options->editor))) {
        error = "--editor takes " + game::editorNames();
        options.reset();
    }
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
    if (editor) {
        // An editor in place of the game, on the content folder; the game's start-up never runs.
        hooks.afterScene = [editor](engine::Engine& e) { game::openEditor(e, *editor); };
        return engine::runProgram(*options, editor->scene, hooks);
    }
    // Content the game refused to start on ends the program with a failure.
    hooks.exitStatus = [] { return kro::StartFault::file() ? 1 : 0; };
    return engine::runProgram(*options, "Scenes/Main", hooks);
}
