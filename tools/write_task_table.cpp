// Writes the task table assets/StreamingAssets/data/td.dt from its readable source
// tools/tasktable/tasks.json with the game's own encoder.
//
//   build/default/write_task_table [source.json] [td.dt]
#include <cstdio>
#include <string>

#include "data/TaskTable.h"
#include "engine/core/Log.h"
#include "framework/FileUtils.h"

// Turns the JSON source into the binary table in stages: read, parse, encode, write. The target is
// opened only once the encoded bytes are ready, so a source that cannot be read or parsed leaves
// an existing table as it was. Wrong usage exits with 2, a failed stage with 1.
int main(int argc, char** argv) {
    const std::string source = argc > 1 ? argv[1] : ASHVALE_ASSET_DIR "/../tools/tasktable/tasks.json";
    const std::string target = argc > 2 ? argv[2] : ASHVALE_ASSET_DIR "/StreamingAssets/data/td.dt";
    if (argc > 3) {
        std::fprintf(stderr, "usage: write_task_table [source.json] [td.dt]\n");
        return 2;
    }
    auto text = kro::FileUtils::GetTxtFileContent(source);
    if (!text) {
        engine::log::error("{}: cannot be read", source);
        return 1;
    }
    auto table = kro::Common::TaskTable::readSource(*text, source);
    if (!table) return 1;
    auto bytes = kro::Common::TaskTable::encode(*table);
    if (!bytes) return 1;
    // A bare file name has no slash and goes to the current directory, so there is no folder to
    // prepare.
    const auto slash = target.find_last_of('/');
    if (slash != std::string::npos && !kro::FileUtils::ensurePathEnable(target.substr(0, slash))) return 1;
    auto out = kro::FileUtils::CreateFileWithBinary(target);
    if (!out) return 1;
    out->writeBytes(*bytes);
    // Success is logged only after the file has closed without an error.
    if (!out->close()) return 1;
    engine::log::info("{}: {} tasks, {} bytes", target, table->size(), bytes->size());
    return 0;
}
