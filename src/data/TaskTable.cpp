#include "data/TaskTable.h"

#include <array>
#include <cereal/types/memory.hpp>
#include <cereal/types/optional.hpp>
#include <cereal/types/polymorphic.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <string>

#include "data/GameLoaderJson.h"
#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "framework/FileUtilsGraph.h"

namespace kro::Common {

template <class Archive>
void serialize(Archive& ar, taskTypeData& d) {
    ar(d.m_taskId);
}

template <class Archive>
void serialize(Archive& ar, taskKillData& d) {
    ar(cereal::base_class<taskTypeData>(&d), d.m_killNum, d.m_killMonster);
}

template <class Archive>
void serialize(Archive& ar, taskCollectData& d) {
    ar(cereal::base_class<taskTypeData>(&d), d.m_materialIdx, d.m_materialNum);
}

template <class Archive>
void serialize(Archive& ar, taskPowerData& d) {
    ar(cereal::base_class<taskTypeData>(&d), d.m_targetPower);
}

template <class Archive>
void save(Archive& ar, const TaskData& t) {
    ar(t.m_Id, t.m_name, t.m_describ, t.m_targetDescrib, t.m_finishedCinemaIdx, static_cast<int32_t>(t.m_type),
       t.m_tipForUIMap, t.m_tipPosInMap, t.m_mapName, t.m_nextTask, t.m_childTaskIdxs, t.m_rewardIdxs,
       t.m_rewardNums, t.m_data, t.m_parentIdx, t.m_isMianTask);
}

template <class Archive>
void load(Archive& ar, TaskData& t) {
    int32_t type = 0;
    ar(t.m_Id, t.m_name, t.m_describ, t.m_targetDescrib, t.m_finishedCinemaIdx, type, t.m_tipForUIMap,
       t.m_tipPosInMap, t.m_mapName, t.m_nextTask, t.m_childTaskIdxs, t.m_rewardIdxs, t.m_rewardNums, t.m_data,
       t.m_parentIdx, t.m_isMianTask);
    if (type < taskTarget_Type_none || type >= taskTarget_Type_max)
        throw cereal::Exception("task " + std::to_string(t.m_Id) + " has no target kind " + std::to_string(type));
    t.m_type = static_cast<taskTarget_Type>(type);
}

namespace {

// The whole file: the entries in table order, each keyed by its own m_Id.
struct TableFile {
    TaskTable::Table entries;

    template <class Archive>
    void save(Archive& ar) const {
        ar(cereal::make_size_tag(static_cast<cereal::size_type>(entries.size())));
        for (const auto& [id, task] : entries) ar(task);
    }
    template <class Archive>
    void load(Archive& ar) {
        cereal::size_type count = 0;
        ar(cereal::make_size_tag(count));
        for (cereal::size_type i = 0; i < count; ++i) {
            TaskData task;
            ar(task);
            if (!entries.empty() && task.m_Id <= entries.rbegin()->first)
                throw cereal::Exception("task " + std::to_string(task.m_Id) + " follows task " +
                                        std::to_string(entries.rbegin()->first) + "; the ids must ascend");
            entries.emplace_hint(entries.end(), task.m_Id, std::move(task));
        }
    }
};

constexpr std::array<std::string_view, 8> kTypeNames = {
    "none", "kill", "collectOrProduct", "sendGoodsToSomeOne", "goTargetPos", "talkTosameOne",
    "killMonsterToSomeOne", "addpower"};

taskTarget_Type typeNamed(const std::string& name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (kTypeNames[i] == name) return static_cast<taskTarget_Type>(static_cast<int32_t>(i) - 1);
    throw GameLoaderJson::Error("\"m_type\" is no target kind: \"" + name + "\"");
}

std::shared_ptr<taskTypeData> targetOf(const nlohmann::json& v) {
    using J = GameLoaderJson;
    if (v.is_null()) return nullptr;
    const auto kind = J::field<std::string>(v, "class");
    std::shared_ptr<taskTypeData> target;
    if (kind == "taskKillData") {
        auto k = std::make_shared<taskKillData>();
        k->m_killNum = J::field<std::optional<std::vector<int32_t>>>(v, "m_killNum");
        k->m_killMonster = J::field<std::optional<std::vector<std::string>>>(v, "m_killMonster");
        target = k;
    } else if (kind == "taskCollectData") {
        auto c = std::make_shared<taskCollectData>();
        c->m_materialIdx = J::field<std::optional<std::vector<int32_t>>>(v, "m_materialIdx");
        c->m_materialNum = J::field<std::optional<std::vector<int32_t>>>(v, "m_materialNum");
        target = c;
    } else if (kind == "taskPowerData") {
        auto p = std::make_shared<taskPowerData>();
        p->m_targetPower = J::field<int32_t>(v, "m_targetPower");
        target = p;
    } else if (kind == "taskTypeData") {
        target = std::make_shared<taskTypeData>();
    } else {
        throw GameLoaderJson::Error("\"class\" is no target record: \"" + kind + "\"");
    }
    target->m_taskId = J::field<int32_t>(v, "m_taskId");
    return target;
}

TaskData taskOf(const nlohmann::json& v) {
    using J = GameLoaderJson;
    using Text = std::optional<std::string>;
    using List = std::optional<std::vector<int32_t>>;
    TaskData t;
    t.m_Id = J::field<int32_t>(v, "m_Id");
    t.m_name = J::field<Text>(v, "m_name");
    t.m_describ = J::field<Text>(v, "m_describ");
    t.m_targetDescrib = J::field<Text>(v, "m_targetDescrib");
    t.m_finishedCinemaIdx = J::field<int32_t>(v, "m_finishedCinemaIdx");
    t.m_type = typeNamed(J::field<std::string>(v, "m_type"));
    t.m_tipForUIMap = J::field<Text>(v, "m_tipForUIMap");
    t.m_tipPosInMap = J::field<Text>(v, "m_tipPosInMap");
    t.m_mapName = J::field<Text>(v, "m_mapName");
    t.m_nextTask = J::field<int32_t>(v, "m_nextTask");
    t.m_childTaskIdxs = J::field<List>(v, "m_childTaskIdxs");
    t.m_rewardIdxs = J::field<List>(v, "m_rewardIdxs");
    t.m_rewardNums = J::field<List>(v, "m_rewardNums");
    if (!v.contains("m_data")) throw GameLoaderJson::Error("no \"m_data\"");
    t.m_data = targetOf(v["m_data"]);
    t.m_parentIdx = J::field<int32_t>(v, "m_parentIdx");
    t.m_isMianTask = J::field<bool>(v, "m_isMianTask");
    return t;
}

}  // namespace

std::optional<std::vector<uint8_t>> TaskTable::encode(const Table& table) {
    for (const auto& [id, task] : table)
        if (id != task.m_Id) {
            engine::log::error("the task table holds task {} under the id {}; it is not written", task.m_Id, id);
            return std::nullopt;
        }
    return FileUtils::SerializeBinary(TableFile{table});
}

bool TaskTable::decode(std::span<const uint8_t> bytes, Table& table, std::string_view what) {
    TableFile file;
    if (!FileUtils::DeSerializeBinary(bytes, file, what)) return false;
    table = std::move(file.entries);
    return true;
}

std::optional<TaskTable::Table> TaskTable::readSource(std::string_view json, std::string_view what) {
    nlohmann::json doc;
    try {
        doc = engine::JsonText::parse(json);
    } catch (const engine::JsonText::Error& e) {
        engine::log::error("{}: not a JSON object with a list \"tasks\" ({})", what, e.what());
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("tasks") || !doc["tasks"].is_array()) {
        engine::log::error("{}: not a JSON object with a list \"tasks\"", what);
        return std::nullopt;
    }
    Table table;
    size_t position = 0;
    for (const auto& entry : doc["tasks"]) {
        try {
            TaskData task = taskOf(entry);
            const int32_t id = task.m_Id;
            if (!table.emplace(id, std::move(task)).second)
                throw GameLoaderJson::Error("the id " + std::to_string(id) + " is already used");
        } catch (const std::exception& e) {
            // The id as the entry gives it, when it is one: printing any other value could fail or run deep.
            std::optional<int32_t> id;
            if (entry.is_object() && entry.contains("m_Id")) id = engine::JsonText::int32(entry["m_Id"]);
            engine::log::error("{}: task {} (entry {}): {}", what, id ? std::to_string(*id) : "?", position, e.what());
            return std::nullopt;
        }
        ++position;
    }
    return table;
}

}  // namespace kro::Common

CEREAL_REGISTER_TYPE(kro::Common::taskKillData)
CEREAL_REGISTER_TYPE(kro::Common::taskCollectData)
CEREAL_REGISTER_TYPE(kro::Common::taskPowerData)
CEREAL_REGISTER_POLYMORPHIC_RELATION(kro::Common::taskTypeData, kro::Common::taskKillData)
CEREAL_REGISTER_POLYMORPHIC_RELATION(kro::Common::taskTypeData, kro::Common::taskCollectData)
CEREAL_REGISTER_POLYMORPHIC_RELATION(kro::Common::taskTypeData, kro::Common::taskPowerData)
