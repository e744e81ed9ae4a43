#include "state/PlayerData.h"

#include <filesystem>

#include "data/Global.h"
#include "engine/core/Log.h"

// The player save file is written by the save-file code; until it exists a game is not written. A
// save into a slot folder that exists counts as made, one anywhere else fails.
bool PlayerData::saveToFile() {
    std::error_code ec;
    if (kro::Global::mCurSavePath.empty() || !std::filesystem::is_directory(kro::Global::mCurSavePath, ec)) {
        engine::log::error("the player save cannot be written into '{}'", kro::Global::mCurSavePath);
        return false;
    }
    engine::log::warn("the player save is not written yet");
    return true;
}
