// Frames drawn offscreen, as a headless run with --screenshot draws them: the title screen of the real
// program (its first scene, the start-up load, the title's art and buttons) once it has settled. The
// frame is the whole step, the simulation with it; the drawing is most of it. To count its instructions:
//
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredFrame*'
//       build/release/ashvale_bench --benchmark_filter=BM_TitleScreenDrawnFrame --benchmark_min_time=0.01
//
// and divide the total by the calls of measuredFrame (callgrind_annotate --inclusive=yes).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/Random.h"
#include "game/GameLinks.h"
#include "game/GameTypes.h"
#include "game/ProcessReset.h"

namespace {

// One frame of the measured loop, kept out of line so that a profiler can count it alone.
[[gnu::noinline]] void measuredFrame(engine::Engine& eng) { eng.step(1.0f / 60); }

void BM_TitleScreenDrawnFrame(benchmark::State& state) {
    engine::log::setConsoleEnabled(std::getenv("BENCH_LOG") != nullptr);
    const auto data = std::filesystem::temp_directory_path() / "ashvale-title-bench";
    std::filesystem::remove_all(data);
    game::resetProcess();
    engine::App::setPersistentDataPath(data);
    engine::App::setLanguageOverride("en");
    engine::Options options;
    options.headless = true;
    options.screenshot = data / "unused.png";  // draws offscreen, as a scenario does
    {
        engine::Engine eng(engine::App::assetPath());
        engine::installSystems(eng, options);
        kro::Random::seed(1);
        game::registerGameTypes();
        game::installGameLinks();
        if (!eng.loadSceneNow("Scenes/Main")) {
            state.SkipWithError("the first scene did not load");
            return;
        }
        for (int i = 0; i < 300; ++i) eng.step(1.0f / 60);  // five seconds: the title has come in
        for (auto _ : state) measuredFrame(eng);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_TitleScreenDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
