// The test program: keeps the log quiet (set ASHVALE_TEST_LOG=1 to see it) and points the persistent
// data folder at a fresh temporary folder, so no test touches the developer's home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/GameLinks.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("ASHVALE_TEST_LOG")) engine::log::setConsoleEnabled(false);
    auto data = std::filesystem::temp_directory_path() / ("ashvale-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::App::setPersistentDataPath(data);
    engine::App::setAssetPath(ASHVALE_ASSET_DIR);
    game::registerGameTypes();
    game::installGameLinks();
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return result;
}
