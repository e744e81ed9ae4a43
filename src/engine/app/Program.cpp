#include "engine/app/Program.h"

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/app/Systems.h"
#include "engine/scene/Engine.h"

namespace engine {

int runProgram(const Options& options, const char* firstScene, const ProgramHooks& hooks) {
    if (!options.dataDir.empty()) App::setPersistentDataPath(options.dataDir);
    if (!options.assetDir.empty()) App::setAssetPath(options.assetDir);
    if (!options.lang.empty()) App::setLanguageOverride(options.lang);
    if (!files::ensureFolder(App::persistentDataPath())) return 1;
    Settings::instance().open(App::persistentDataPath() / "settings.json");
    log::info("data folder {}, content folder {}, language {}", App::persistentDataPath().string(),
              App::assetPath().string(), App::systemLanguage());

    Engine engine(App::assetPath());
    installSystems(engine, options);
    if (hooks.beforeScene) hooks.beforeScene(engine);
    if (!engine.loadSceneNow(firstScene)) {
        log::error("the first scene '{}' could not be loaded", firstScene);
        return 1;
    }
    if (hooks.afterScene) hooks.afterScene(engine);

    using clock = std::chrono::steady_clock;
    const float frameTime = options.fixedDt > 0 ? options.fixedDt : 1.0f / 60.0f;
    auto last = clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        float dt = frameTime;
        if (!options.headless && options.fixedDt <= 0) {
            auto now = clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (frame == 0) dt = frameTime;
        }
        engine.step(dt);
        if (engine.quitRequested()) break;
        if (!options.headless) std::this_thread::sleep_until(last + std::chrono::duration<float>(frameTime));
    }
    return 0;
}

}  // namespace engine
