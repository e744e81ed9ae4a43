// The start-up load of the game's data (English), beside the libraries alone reading the same files:
// pugixml parsing the XML files, nlohmann parsing the workbench data and the task table's bytes read.
// The difference is what our readers and the tables they fill cost on top.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/BroadcastCenter.h"
#include "framework/TimeUnit.h"

namespace {

using kro::Common::GameData;

constexpr const char* kXmlFiles[] = {"msg",       "msg2",        "msgTask", "materials_en",
                                     "cinema_en", "ShopItem_en", "mapdes",  "chatMsg_en"};

void forgetLoad(engine::Engine& eng) {
    GameData::clearTables();
    kro::BroadcastCenter::clearAllBroadCasts();
    kro::Global::m_initRes = false;
    if (auto* clock = TimeUnit::s_Instance()) eng.destroy(&clock->gameObject());
    eng.step(1.0f / 60);
}

void BM_StartUpLoad(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    const auto data = std::filesystem::temp_directory_path() / "ashvale-loader-bench";
    engine::App::setPersistentDataPath(data);
    engine::App::setLanguageOverride("en");
    engine::Engine eng(engine::App::assetPath());
    for (auto _ : state) {
        kro::Common::GameLoader::initData();
        state.PauseTiming();
        benchmark::DoNotOptimize(GameData::m_materialData.size());
        forgetLoad(eng);
        state.ResumeTiming();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond);

// The whole file in one read, as the game reads its files.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void BM_LibrariesParseOfTheSameFiles(benchmark::State& state) {
    const auto assets = engine::App::assetPath();
    for (auto _ : state) {
        for (const char* name : kXmlFiles) {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_file((assets / "xmlData" / (std::string(name) + ".xml")).c_str()));
        }
        benchmark::DoNotOptimize(nlohmann::json::parse(bytesOf(assets / "ControlBenchData.json"), nullptr, false));
        benchmark::DoNotOptimize(bytesOf(engine::App::streamingAssetsPath() / "data" / "td.dt"));
    }
}
BENCHMARK(BM_LibrariesParseOfTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace
