/*
 * Fills the language and the folder paths in Global's shared state from what the application
 * reports. isSaveSlotFolder compares with the paths that initPaths stores, so it refuses
 * everything until initPaths has run.
 */
#include "data/Global.h"

#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "framework/SaveSlotFolders.h"

namespace kro {

// The match is exact, case included; cht is never chosen here.
res_Location Global::languageOf(std::string_view systemLanguage) {
    if (systemLanguage == "Chinese" || systemLanguage == "ChineseSimplified" ||
        systemLanguage == "ChineseTraditional")
        return res_Location_ch;
    return res_Location_en;
}

void Global::chooseLanguage() { m_curLanguage = languageOf(engine::App::systemLanguage()); }

void Global::initPaths() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path write = fs::absolute(engine::App::persistentDataPath(), ec);
    if (ec || write.empty()) write = fs::temp_directory_path() / "ashvale";
    mWritePath = write.generic_string() + "/";
    for (size_t i = 0; i < mSavePath.size(); ++i) {
        mSavePath[i] = mWritePath + std::to_string(i) + "/";
        // Runs before ensureFolder, so it sees the slot as the last run left it.
        SaveSlotFolders::recover(mSavePath[i]);
        if (!engine::files::ensureFolder(mSavePath[i])) engine::log::error("cannot create the save folder {}", mSavePath[i]);
    }
    StreamingAssetsPath = fs::absolute(engine::App::streamingAssetsPath(), ec).generic_string() + "/";
}

bool Global::isSaveSlotFolder(std::string_view path) {
    if (path.empty() || mWritePath.empty()) return false;
    // Compared as text, closing "/" included: "/data/0" does not match "/data/0/".
    for (const auto& slot : mSavePath)
        if (!slot.empty() && slot == path) return true;
    return false;
}

}  // namespace kro
