/*
 * Carries one session from options to exit status. The folders and language are set first because
 * the settings file and the content are found through them; then the script is parsed, the engine
 * built and the first scene loaded. Each turn of the loop lets the script feed input, steps the
 * engine and, unless headless, sleeps until the pacer's end of the frame. After the loop the
 * script's verdict, the final screenshot and the game's own hook can each turn a status of 0 into
 * a failure.
 */
#include "engine/app/Program.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "engine/app/FramePacer.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/render/VectorArtCache.h"
#include "engine/scene/Engine.h"

namespace engine {

int runProgram(const Options& options, const char* firstScene, const ProgramHooks& hooks) {
    if (!options.dataDir.empty()) App::setPersistentDataPath(options.dataDir);
    if (!options.assetDir.empty()) App::setAssetPath(options.assetDir);
    if (!options.lang.empty()) App::setLanguageOverride(options.lang);
    if (!options.cacheDir.empty()) App::setCachePath(options.cacheDir);
    VectorArtCache::setFolder(App::cachePath() / "vector-art");
    if (!files::ensureFolder(App::persistentDataPath())) return 1;
    Settings::instance().open(App::persistentDataPath() / "settings.json");
    log::info("data folder {}, content folder {}, language {}", App::persistentDataPath().string(),
              App::assetPath().string(), App::systemLanguage());

    // Parsed before the engine exists, so a mistyped line ends the run with status 2 before any
    // scene is loaded.
    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        std::string error;
        script = ScriptRunner::load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }

    Engine engine(App::assetPath());
    installSystems(engine, options);
    if (hooks.beforeScene) hooks.beforeScene(engine);
    if (!engine.loadSceneNow(firstScene)) {
        log::error("the first scene '{}' could not be loaded", firstScene);
        return 1;
    }
    if (hooks.afterScene) hooks.afterScene(engine);

    using clock = FramePacer::Clock;
    const float frameTime = options.fixedDt > 0 ? options.fixedDt : 1.0f / 60.0f;
    const FramePacer pacer(std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(frameTime)));
    Renderer* renderer = engine.system<Renderer>();
    auto last = clock::now();
    int result = 0;
    ScriptRunner::State state = ScriptRunner::State::running;
    // A headless script draws only the frames its screenshots can see (the offscreen target draws in
    // software, and most of a scenario's frames are never looked at); the rest are stepped undrawn.
    const bool drawSeenOnly = script && options.headless && renderer;
    bool lastDrawn = true;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        // A script that passes or fails leaves before the step, so the frame stepped last stays
        // the one the final screenshot shows.
        if (script && (state = script->beforeFrame(engine)) != ScriptRunner::State::running) break;
        const auto begin = clock::now();
        float dt = frameTime;
        // Headless and fixed-rate runs advance by frameTime however long a frame really took, so
        // what a script sees does not hang on the machine's speed. Frame 0 has no earlier frame to
        // measure from.
        if (!options.headless && options.fixedDt <= 0 && frame > 0)
            dt = std::chrono::duration<float>(begin - last).count();
        last = begin;
        if (drawSeenOnly) {
            // Passes the time the next beforeFrame is expected to read. The last frame of a
            // limited run is drawn too, for the final screenshot.
            lastDrawn = frame + 1 == options.frames || script->nextFrameSeen(engine.time().unscaledTime + dt);
            renderer->setDrawing(lastDrawn);
        }
        engine.step(dt);
        if (engine.quitRequested()) break;
        if (!options.headless) {
            const bool displayPaced = renderer && renderer->backend().presentsWithDisplay();
            // The clock is read after the step, so waiting for the display counts. With frames of
            // 16.7 ms and vsync, one shown after 13 ms is past the 12.5 ms mark and ends at once;
            // one shown after 5 ms sleeps until 16.7 ms.
            std::this_thread::sleep_until(pacer.endOf(begin, clock::now(), displayPaced));
        }
    }
    if (script) {
        // Expectations after the last frame still count.
        if (state == ScriptRunner::State::running) state = script->beforeFrame(engine);
        if (state == ScriptRunner::State::failed) std::fprintf(stderr, "%s\n", script->failure().c_str());
        // A script cut short by the frame limit or a quit counts as failed, even though no
        // expectation was broken.
        if (state == ScriptRunner::State::running)
            std::fprintf(stderr, "the script did not finish in %d frames\n", options.frames);
        if (state != ScriptRunner::State::passed)
            result = 1;
        else
            log::info("script {} passed", options.script.string());
    }
    if (!options.screenshot.empty()) {
        // A run that stopped on a frame left undrawn (a failed step, a quit) shows where it stopped.
        if (renderer && !lastDrawn) {
            renderer->setDrawing(true);
            renderer->render();
        }
        if (!renderer || !renderer->saveScreenshot(options.screenshot)) result = result ? result : 1;
    }
    // Asked only while the status is still 0, so the game's answer cannot hide an earlier failure.
    if (result == 0 && hooks.exitStatus) result = hooks.exitStatus();
    return result;
}

}  // namespace engine
