// The start-up sequence, the task table and the workbench data asset.
#include "data/GameLoader.h"

#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/GameLoaderJson.h"
#include "data/Global.h"
#include "data/TaskTable.h"
#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "framework/BroadcastCenter.h"
#include "framework/FileUtils.h"
#include "framework/StartFault.h"
#include "framework/TimeUnit.h"

namespace kro::Common {

namespace {

// The list the object holds under the name; null when it is no object or has no such list.
const nlohmann::json* listIn(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(name);
    // The pointer leads into the given document and owns nothing, so it holds only while that
    // document lives unchanged. A field of that name that is not an array gives null, like a
    // missing one.
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// The name is a view into the JSON value, looked up among the TextKey names. A throw here ends in
// the handler of loadControlBenchData, which adds the bench and the level to the message.
TextKey::TextKey_Idx textKeyOf(const nlohmann::json& v, std::string_view field) {
    const auto name = GameLoaderJson::field<std::string_view>(v, field);
    if (auto key = TextKey::named(name)) return *key;
    throw GameLoaderJson::Error(fmt::format("\"{}\" is no message key: \"{}\"", field, name));
}

WorkBenchUpgrade levelOf(const nlohmann::json& v) {
    using J = GameLoaderJson;
    WorkBenchUpgrade u;
    u.m_NameKey = textKeyOf(v, "m_NameKey");
    u.m_DescribKey = textKeyOf(v, "m_DescribKey");
    u.m_materiaIdx = J::field<std::vector<int32_t>>(v, "m_materiaIdx");
    u.m_materiaNum = J::field<std::vector<int32_t>>(v, "m_materiaNum");
    // The two lists belong together entry by entry, so ids [4, 7] with the single count [2] are
    // refused as "2 costs have 1 counts".
    if (u.m_materiaIdx.size() != u.m_materiaNum.size())
        throw GameLoaderJson::Error(
            fmt::format("{} costs have {} counts", u.m_materiaIdx.size(), u.m_materiaNum.size()));
    u.m_Image = J::field<std::string>(v, "m_Image");
    u.m_uiIcon = J::field<std::string>(v, "m_uiIcon");
    u.m_needCompleteTask = J::field<std::vector<int32_t>>(v, "m_needCompleteTask");
    return u;
}

// Runs one load of content the saves refer to; an error line while it runs, or a load that gives
// nothing, is a start fault naming the file.
void savesReferTo(const std::string& path, const char* extension, const std::function<bool()>& load) {
    // The parsers log a bad entry and go on instead of returning a failure, so the captured lines
    // are what shows that something was lost. The capture has to start before the load runs.
    engine::log::Capture lines;
    const bool gave = load();
    const int errors = lines.count(engine::log::Level::error);
    // One error line is enough for a fault even when the table is otherwise filled: 200 items read
    // and 1 left out still ends in the refusal below.
    if (gave && errors == 0) return;
    StartFault::refuse({path + extension, errors > 0 ? fmt::format("{} errors while it was read", errors)
                                                     : std::string("it holds nothing")});
}

}  // namespace

void GameLoader::initData() {
    if (Global::m_initRes) return;
    // Set before the work starts, so a call made during the load, or after one that broke off,
    // returns at once and does not load again.
    Global::m_initRes = true;
    Global::chooseLanguage();

    // Logged outside the captures of savesReferTo, so a missing engine is no start fault and the
    // tables are still filled.
    if (auto* eng = engine::Engine::currentOrNull())
        eng->createObject("timeObject")->addComponent<TimeUnit>()->PauseGameTime();
    else
        engine::log::error("no engine is running; the game clock is not made");

    for (const std::string* name : GameData::eventNames()) BroadcastCenter::registerBroadcast(*name);
    Global::initPaths();

    for (const char* file : {"xmlData/msg", "xmlData/msg2", "xmlData/msgTask"})
        ParserMsg(GameData::m_msg, file, Global::m_curLanguage);
    // The saves refer to items, shop entries, tasks and bench levels by id: a file of these that loses
    // an entry would have the next save lose it too, so the game does not start on it.
    const bool ch = Global::m_curLanguage == res_Location_ch;
    // The test is for res_Location_ch alone, so res_Location_cht reads the "_en" file here.
    const std::string materials = ch ? "xmlData/materials" : "xmlData/materials_en";
    savesReferTo(materials, ".xml", [&] {
        ParserMaterials(GameData::m_materialData, materials);
        return !GameData::m_materialData.empty();
    });
    // Runs without savesReferTo: a cinema with an error is left out and the start goes on.
    ParserCinema(GameData::m_cinemaData);
    // This name only serves the fault text. ParserShopItem picks its file by the language itself,
    // so the two choices have to change together. An empty table is accepted here; only error
    // lines count.
    savesReferTo(ch ? "xmlData/ShopItem" : "xmlData/ShopItem_en", ".xml", [] {
        ParserShopItem(GameData::m_shopItemData);
        return true;
    });
    savesReferTo("StreamingAssets/data/td.dt", "", [] {
        loadTaskData(GameData::m_taskData);
        return !GameData::m_taskData.empty();
    });
    ParserMapMsg(GameData::m_mapDesData);
    ParserMonsterChatMsg(GameData::m_monsterChat);
    savesReferTo("ControlBenchData", ".json", [] {
        loadControlBenchData(GameData::m_controlBnechData, "ControlBenchData");
        return true;
    });

    // The text assets are parsed; nothing needs them any more.
    if (auto* eng = engine::Engine::currentOrNull()) eng->resources().releaseUnused();
}

// Clearing first means that the early returns below leave an empty table, which initData's check
// turns into a start fault.
void GameLoader::loadTaskData(std::map<int32_t, TaskData>& table) {
    table.clear();
    if (Global::StreamingAssetsPath.empty()) {
        engine::log::error("the read-only data folder is not set; no task is read");
        return;
    }
    // No separator is added, so StreamingAssetsPath must end with one: "game/" gives
    // "game/data/td.dt".
    const std::string path = Global::StreamingAssetsPath + "data/td.dt";
    auto bytes = FileUtils::getFileBinaryData(path);
    if (!bytes) {
        engine::log::error("{}: no task table; no task is read", path);
        return;
    }
    TaskTable::decode(*bytes, table, path);
}

// Works on a local value that is moved into the caller's data after the last check, so a failure
// in the last level of the last bench still leaves the old data whole.
void GameLoader::loadControlBenchData(ControlBenchData& data, std::string_view path) {
    auto asset = engine::Resources::current().loadText(path);
    if (!asset) return;
    nlohmann::json doc;
    try {
        doc = engine::JsonText::parse(asset->text);
    } catch (const engine::JsonText::Error& e) {
        engine::log::error("{}: not a JSON object with a list \"m_benches\" ({}); the workbench data is not read", path,
                           e.what());
        return;
    }
    const nlohmann::json* benches = listIn(doc, "m_benches");
    if (!benches) {
        engine::log::error("{}: not a JSON object with a list \"m_benches\"; the workbench data is not read", path);
        return;
    }
    ControlBenchData read;
    read.m_benches.reserve(benches->size());
    // Where the reading stands, for the error line: the bench and, inside its levels, the level.
    int32_t benchAt = 0;
    size_t levelAt = 0;
    bool inLevels = false;
    try {
        for (const auto& b : *benches) {
            // A bench is appended only once its levels are read, so the size is the index of the
            // bench being read now.
            const auto position = static_cast<int32_t>(read.m_benches.size());
            benchAt = position;
            // Without this reset, a bad field of bench 2 itself would be reported with the last
            // level read in bench 1.
            inLevels = false;
            ControlBench bench;
            const int32_t kind = GameLoaderJson::field<int32_t>(b, "m_workBench");
            // The third entry must carry "m_workBench" 2, which rules out gaps, repeats and
            // negative types and lets a bench be found by using its type as the index.
            if (kind != position)
                throw GameLoaderJson::Error(fmt::format("\"m_workBench\" is {}, not its position", kind));
            bench.m_workBench = static_cast<ControlBench_type>(kind);
            const nlohmann::json* levels = listIn(b, "m_upgradeData");
            if (!levels) throw GameLoaderJson::Error("no list \"m_upgradeData\"");
            bench.m_upgradeData.reserve(levels->size());
            for (const auto& level : *levels) {
                inLevels = true;
                levelAt = bench.m_upgradeData.size();
                bench.m_upgradeData.push_back(levelOf(level));
            }
            read.m_benches.push_back(std::move(bench));
        }
        // Types equal positions by now, so limiting the count limits the types too: with a maximum
        // of 5, a sixth entry would have type 5 and the whole asset is refused.
        if (read.m_benches.size() > static_cast<size_t>(ControlBench_type_max))
            throw GameLoaderJson::Error(
                fmt::format("{} benches, at most {}", read.m_benches.size(), static_cast<int>(ControlBench_type_max)));
    } catch (const std::exception& e) {
        const std::string where =
            inLevels ? fmt::format("bench {}, level {}", benchAt, levelAt) : fmt::format("bench {}", benchAt);
        engine::log::error("{}: {}: {}; the workbench data is not read", path, where, e.what());
        return;
    }
    data = std::move(read);
}

}  // namespace kro::Common
