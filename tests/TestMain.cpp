// The test program: keeps the log quiet (set ASHVALE_TEST_LOG=1 to see it), keeps its temporary folders
// in the build's own "tmp" folder (so builds side by side, and whatever cleans the machine's /tmp, never
// touch each other's files; the programs the scenarios start inherit it), points the persistent data
// folder at a fresh temporary folder, so no test touches the developer's home, and starts every test
// from a fresh process state (game::resetProcess), whichever tests ran before it in the same program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "game/ProcessReset.h"

namespace {

class FreshProcess : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { game::resetProcess(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("ASHVALE_TEST_LOG")) engine::log::setConsoleEnabled(false);
    std::filesystem::create_directories(ASHVALE_TEST_TMP_DIR);
    ::setenv("TMPDIR", ASHVALE_TEST_TMP_DIR, 1);
    auto data = std::filesystem::temp_directory_path() / ("ashvale-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::App::setPersistentDataPath(data);
    engine::App::setAssetPath(ASHVALE_ASSET_DIR);
    game::registerGameTypes();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return result;
}
