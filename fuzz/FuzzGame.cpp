/*
 * Builds one headless engine on first demand and puts chosen bytes into its text cache, where the
 * game's own parsers find them by resource path. Both loaders call engine() first, so that paths,
 * types and events are set up before parsing, then refill a static table in GameData. A table left
 * empty aborts the run, since targets would otherwise work against no definitions.
 */
#include "FuzzGame.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "framework/BroadcastCenter.h"
#include "game/GameLinks.h"
#include "game/GameTypes.h"

namespace fuzz {

engine::Engine& FuzzGame::engine() {
    // The game's data folder for this process, removed when the process ends (after the engine, which is
    // made after it).
    static const struct DataFolder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("ashvale-fuzz-" + std::to_string(::getpid()));
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would terminate the process.
        ~DataFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    static std::unique_ptr<engine::Engine> made = [] {
        engine::log::setConsoleEnabled(false);
        std::filesystem::create_directories(folder.path);
        engine::App::setPersistentDataPath(folder.path);
        // Must come before the engine is made, whose constructor is given assetPath() below.
        engine::App::setAssetPath(ASHVALE_ASSET_DIR);
        game::registerGameTypes();
        game::installGameLinks();
        auto eng = std::make_unique<engine::Engine>(engine::App::assetPath());
        engine::Options headless;
        headless.headless = true;
        engine::installSystems(*eng, headless);
        for (const auto* name : kro::Common::GameData::eventNames()) kro::BroadcastCenter::registerBroadcast(*name);
        kro::Global::initPaths();
        return eng;
    }();
    return *made;
}

void FuzzGame::loadItems() {
    engine();
    const auto items = engine::files::readBytes(ASHVALE_SOURCE_DIR "/tests/data/xmlData/state_items.xml");
    fuzz::check(items.has_value());
    plantText("xmlData/fuzz_items", *items);
    // Emptied first, so that the check below proves this parse filled the table and not an earlier
    // one.
    kro::Common::GameData::m_materialData.clear();
    kro::Common::GameLoader::ParserMaterials(kro::Common::GameData::m_materialData, "xmlData/fuzz_items");
    fuzz::check(!kro::Common::GameData::m_materialData.empty());
}

void FuzzGame::loadTasks() {
    engine();
    kro::Common::GameData::m_taskData.clear();
    kro::Common::GameLoader::loadTaskData(kro::Common::GameData::m_taskData);
    fuzz::check(!kro::Common::GameData::m_taskData.empty());
}

void FuzzGame::plantText(std::string_view path, std::span<const uint8_t> bytes) {
    auto& res = engine().resources();
    res.release<const engine::TextAsset>(path);
    // Copies the bytes, so the asset stays valid after the caller's buffer is gone.
    auto asset = std::make_shared<const engine::TextAsset>(
        engine::TextAsset{std::string(path), std::string(bytes.begin(), bytes.end())});
    res.cached<const engine::TextAsset>(path, [&] { return asset; });
}

// Planted texts can go because plantText keeps no reference of its own after it returns.
void FuzzGame::forgetTexts() { engine().resources().releaseUnused(); }

}  // namespace fuzz
