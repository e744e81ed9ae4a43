// Object templates and scenes: parsed, and when valid built with every game type, run for two frames
// and destroyed again.
#include "FuzzGame.h"
#include "FuzzTarget.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ProcessReset.h"

namespace {

void clear(engine::Engine& eng) {
    for (const auto& root : eng.roots()) eng.destroy(root.get());
    eng.step(1.0f / 60);
}

void run(std::span<const uint8_t> bytes) {
    auto& eng = fuzz::FuzzGame::engine();
    game::resetProcess();  // every input meets the game as a fresh program has it
    const std::string text = fuzz::text(bytes);
    if (auto t = engine::Template::parse(text, "Prefabs/Fuzz.json", "Fuzz", false)) {
        eng.instantiate(*t);
        eng.step(1.0f / 60);
        eng.step(1.0f / 60);
        clear(eng);
    }
    if (auto scene = engine::Template::parse(text, "Scenes/Fuzz.json", "Fuzz", true)) {
        eng.loadSceneNow(*scene, "Scenes/Fuzz");
        eng.step(1.0f / 60);
        eng.step(1.0f / 60);
        clear(eng);
    }
    fuzz::FuzzGame::forgetTexts();
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    templates, (std::vector<std::string>{"assets/Prefabs", "assets/Scenes", "tests/data/Prefabs", "tests/data/Scenes"}),
    [] { fuzz::FuzzGame::engine(); }, run);
