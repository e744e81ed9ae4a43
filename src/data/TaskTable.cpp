#include "data/TaskTable.h"

#include <fmt/format.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "data/GameLoaderJson.h"
#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "framework/FileUtils.h"

namespace kro::Common {

namespace {

// The file is an object graph in the bytes of FileUtils' archive pair, written and read here field by
// field: the generic reader looks each record's kind up by its name and keeps maps of pointers, which
// made the table cost several times what its bytes do at every start. Numbers are little-endian:
//   header         "KROG", uint32 FileUtils::graphFormatVersion
//   table          uint64 count, then the tasks, their ids ascending
//   task           int32 m_Id, then the fields as fieldsAfterId lists them
//   text           uint64 byte length, then the bytes
//   list           uint64 count, then the elements
//   optional       uint8 1 for none; or 0, then the value
//   bool           uint8 0 or 1
//   target record  uint32 kind: 0 for none, kBaseRecord for the base kind, else the kind's id (with kNew
//                  and then the kind's name as a text where the file names it first); then uint32 record
//                  id (with kNew and then the fields as recordFields lists them where it first appears)
// Kind and record ids count from 1 in the order of first appearance; a record that two tasks share is
// written once and referred to by its id after that.

// The bytes of a task with no texts, no lists and no target record: the id, six none flags, three
// numbers, three none flags, the record kind, the parent and the flag.
constexpr size_t kSmallestTask = 4 + 6 + 3 * 4 + 3 + 4 + 4 + 1;

constexpr uint32_t kNew = 0x80000000;
constexpr uint32_t kBaseRecord = 0x40000000;

struct Damage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The kinds of target record; the base one has no name in the file, the others have these.
enum class Kind : uint8_t { base, kill, collect, power };
constexpr std::array<std::string_view, 3> kKindNames = {"kro::Common::taskKillData", "kro::Common::taskCollectData",
                                                        "kro::Common::taskPowerData"};

Kind kindOf(const taskTypeData& record) {
    const std::type_info& type = typeid(record);
    if (type == typeid(taskTypeData)) return Kind::base;
    if (type == typeid(taskKillData)) return Kind::kill;
    if (type == typeid(taskCollectData)) return Kind::collect;
    if (type == typeid(taskPowerData)) return Kind::power;
    throw Damage(fmt::format("the target record of task {} is of a kind the table cannot hold", record.m_taskId));
}

Kind kindNamed(std::string_view name) {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == name) return static_cast<Kind>(i + 1);
    throw Damage(fmt::format("no kind of target record is named \"{}\"", name.substr(0, 64)));
}

// Calls f with std::type_identity of the record class of the kind.
template <class F>
void forKind(Kind kind, F&& f) {
    switch (kind) {
        case Kind::base:
            return f(std::type_identity<taskTypeData>{});
        case Kind::kill:
            return f(std::type_identity<taskKillData>{});
        case Kind::collect:
            return f(std::type_identity<taskCollectData>{});
        case Kind::power:
            return f(std::type_identity<taskPowerData>{});
    }
}

// The fields of a target record and of a task, in file order, for the Writer (const records) and the
// Reader alike.
template <class Io, class Record>
void recordFields(Io& io, Record& r) {
    io(r.m_taskId);
    using R = std::remove_const_t<Record>;
    if constexpr (std::is_same_v<R, taskKillData>)
        io(r.m_killNum, r.m_killMonster);
    else if constexpr (std::is_same_v<R, taskCollectData>)
        io(r.m_materialIdx, r.m_materialNum);
    else if constexpr (std::is_same_v<R, taskPowerData>)
        io(r.m_targetPower);
}

// A task is its m_Id, then these.
template <class Io, class Task>
void fieldsAfterId(Io& io, Task& t) {
    io(t.m_name, t.m_describ, t.m_targetDescrib, t.m_finishedCinemaIdx, t.m_type, t.m_tipForUIMap, t.m_tipPosInMap,
       t.m_mapName, t.m_nextTask, t.m_childTaskIdxs, t.m_rewardIdxs, t.m_rewardNums, t.m_data, t.m_parentIdx,
       t.m_isMianTask);
}

class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    template <class... T>
    void operator()(const T&... v) {
        (put(v), ...);
    }
    void count(size_t n) { put(static_cast<uint64_t>(n)); }

private:
    template <class T>
    requires std::is_arithmetic_v<T>
    void put(T v) {
        if constexpr (std::is_same_v<T, bool>) {
            out_.push_back(v ? 1 : 0);
        } else {
            const auto* b = reinterpret_cast<const uint8_t*>(&v);
            out_.insert(out_.end(), b, b + sizeof v);
        }
    }
    void put(taskTarget_Type type) { put(static_cast<int32_t>(type)); }
    void put(std::string_view s) {
        count(s.size());
        out_.insert(out_.end(), s.begin(), s.end());
    }
    void put(const std::string& s) { put(std::string_view(s)); }
    template <class T>
    void put(const std::optional<T>& o) {
        put(!o.has_value());
        if (o) put(*o);
    }
    template <class T>
    void put(const std::vector<T>& v) {
        count(v.size());
        for (const auto& e : v) put(e);
    }
    void put(const std::shared_ptr<taskTypeData>& record);

    std::vector<uint8_t>& out_;
    std::array<uint32_t, kKindNames.size()> kindIds_{};  // 0 until the file names the kind
    uint32_t kindsNamed_ = 0;
    std::unordered_map<const taskTypeData*, uint32_t> records_;
};

void Writer::put(const std::shared_ptr<taskTypeData>& record) {
    if (!record) return put(uint32_t{0});
    const Kind kind = kindOf(*record);
    if (kind == Kind::base) {
        put(kBaseRecord);
    } else if (uint32_t& id = kindIds_[static_cast<size_t>(kind) - 1]; id != 0) {
        put(id);
    } else {
        id = ++kindsNamed_;
        put(id | kNew);
        put(kKindNames[static_cast<size_t>(kind) - 1]);
    }
    const auto [it, first] = records_.try_emplace(record.get(), static_cast<uint32_t>(records_.size() + 1));
    if (!first) return put(it->second);
    put(it->second | kNew);
    forKind(kind, [&]<class R>(std::type_identity<R>) { recordFields(*this, static_cast<const R&>(*record)); });
}

// Reads what Writer writes, checking every length and count against the bytes left before anything is
// allocated; throws Damage at the first thing that does not fit. A task's m_type is read as it stands
// (the enumeration holds any int32); the caller checks it.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    template <class... T>
    void operator()(T&... v) {
        (get(v), ...);
    }
    // A count of elements of at least minBytesEach bytes each; refused when the bytes left cannot hold it.
    size_t count(size_t minBytesEach) {
        uint64_t n = 0;
        get(n);
        if (n > remaining() / minBytesEach) tooMany(n);
        return static_cast<size_t>(n);
    }
    size_t remaining() const { return bytes_.size() - pos_; }
    // Room for the records of that many tasks, each with one at most.
    void expectTasks(size_t n) {
        records_.reserve(n);
        kinds_.reserve(kKindNames.size());
    }

private:
    const uint8_t* take(size_t n) {
        if (n > remaining()) tooShort(n);
        const uint8_t* at = bytes_.data() + pos_;
        pos_ += n;
        return at;
    }
    // The error lines, out of the way of the reads.
    [[noreturn, gnu::cold, gnu::noinline]] void tooMany(uint64_t n) const {
        throw Damage(fmt::format("a count of {} before offset {} cannot fit the {} bytes left", n, pos_, remaining()));
    }
    [[noreturn, gnu::cold, gnu::noinline]] void tooShort(size_t n) const {
        throw Damage(fmt::format("{} bytes needed at offset {}, only {} left", n, pos_, remaining()));
    }
    [[noreturn, gnu::cold, gnu::noinline]] void notBool(uint8_t v) const {
        throw Damage(fmt::format("a bool of value {} at offset {}", v, pos_ - 1));
    }

    template <class T>
    requires std::is_arithmetic_v<T>
    void get(T& v) { std::memcpy(&v, take(sizeof v), sizeof v); }
    void get(bool& b) {
        const uint8_t v = *take(1);
        if (v > 1) notBool(v);
        b = v == 1;
    }
    void get(taskTarget_Type& type) {
        int32_t v = 0;
        get(v);
        type = static_cast<taskTarget_Type>(v);
    }
    std::string_view text() {
        const size_t n = count(1);
        return {reinterpret_cast<const char*>(take(n)), n};
    }
    // Texts and lists are made in place at their size, straight from the bytes.
    void get(std::optional<std::string>& o) {
        if (present(o)) o.emplace(text());
    }
    void get(std::optional<std::vector<int32_t>>& o) {
        if (!present(o)) return;
        const size_t n = count(sizeof(int32_t));
        auto& v = o.emplace(n);
        if (n != 0) std::memcpy(v.data(), take(n * sizeof(int32_t)), n * sizeof(int32_t));
    }
    void get(std::optional<std::vector<std::string>>& o) {
        if (!present(o)) return;
        const size_t n = count(sizeof(uint64_t));  // each at least its length
        auto& v = o.emplace();
        v.reserve(n);
        for (size_t i = 0; i < n; ++i) v.emplace_back(text());
    }
    // Reads whether a value follows; none leaves the optional empty.
    template <class T>
    bool present(std::optional<T>& o) {
        bool none = false;
        get(none);
        if (none) o.reset();
        return !none;
    }
    void get(std::shared_ptr<taskTypeData>& record);

    struct Record {
        std::shared_ptr<taskTypeData> record;
        Kind kind;
    };
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    std::vector<Kind> kinds_;      // by kind id - 1
    std::vector<Record> records_;  // by record id - 1
};

void Reader::get(std::shared_ptr<taskTypeData>& record) {
    uint32_t kindId = 0;
    get(kindId);
    Kind kind = Kind::base;
    if (kindId == 0) {
        record.reset();
        return;
    } else if (kindId & kNew) {
        if ((kindId & ~kNew) != kinds_.size() + 1)
            throw Damage(fmt::format("kind id {} is named out of turn", kindId & ~kNew));
        kind = kindNamed(text());
        kinds_.push_back(kind);
    } else if (kindId != kBaseRecord) {
        if (kindId > kinds_.size()) throw Damage(fmt::format("kind id {} was never named", kindId));
        kind = kinds_[kindId - 1];
    }
    uint32_t id = 0;
    get(id);
    if (id & kNew) {
        if ((id & ~kNew) != records_.size() + 1)
            throw Damage(fmt::format("record id {} appears out of turn", id & ~kNew));
        forKind(kind, [&]<class R>(std::type_identity<R>) {
            auto made = std::make_shared<R>();
            recordFields(*this, *made);
            record = std::move(made);
        });
        records_.push_back({record, kind});
    } else if (id == 0) {
        record.reset();
    } else {
        if (id > records_.size() || records_[id - 1].kind != kind)
            throw Damage(fmt::format("record {} names no record of the kind asked for", id));
        record = records_[id - 1].record;
    }
}

constexpr std::array<std::string_view, 8> kTypeNames = {
    "none",        "kill",          "collectOrProduct",     "sendGoodsToSomeOne",
    "goTargetPos", "talkTosameOne", "killMonsterToSomeOne", "addpower"};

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

// The source's layout: an indented line per field, lists and texts as JSON on that line.
class SourceWriter {
public:
    std::string out;

    void field(int depth, std::string_view name, const nlohmann::json& value, bool last) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += nlohmann::json(name).dump();
        out += ": ";
        out += inline_(value);
        out += last ? "\n" : ",\n";
    }
    void open(int depth, std::string_view name) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += nlohmann::json(name).dump() + ": {\n";
    }
    void close(int depth, bool last) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += last ? "}\n" : "},\n";
    }

private:
    // A list as [1, 2] and everything else as JSON writes it, with the texts in UTF-8 as they stand.
    static std::string inline_(const nlohmann::json& v) {
        if (!v.is_array()) return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + inline_(v[i]);
        return s + "]";
    }
};

template <class T>
nlohmann::json jsonOf(const std::optional<T>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

void writeTarget(SourceWriter& w, const taskTypeData& target) {
    const Kind kind = kindOf(target);
    w.open(3, "m_data");
    constexpr std::array<std::string_view, 4> kClasses = {"taskTypeData", "taskKillData", "taskCollectData",
                                                          "taskPowerData"};
    w.field(4, "class", kClasses[static_cast<size_t>(kind)], false);
    w.field(4, "m_taskId", target.m_taskId, kind == Kind::base);
    if (const auto* k = dynamic_cast<const taskKillData*>(&target)) {
        w.field(4, "m_killNum", jsonOf(k->m_killNum), false);
        w.field(4, "m_killMonster", jsonOf(k->m_killMonster), true);
    } else if (const auto* c = dynamic_cast<const taskCollectData*>(&target)) {
        w.field(4, "m_materialIdx", jsonOf(c->m_materialIdx), false);
        w.field(4, "m_materialNum", jsonOf(c->m_materialNum), true);
    } else if (const auto* p = dynamic_cast<const taskPowerData*>(&target)) {
        w.field(4, "m_targetPower", p->m_targetPower, true);
    }
    w.close(3, false);
}

void writeTask(SourceWriter& w, const TaskData& t) {
    const auto type = static_cast<int32_t>(t.m_type);
    if (type < taskTarget_Type_none || type >= taskTarget_Type_max)
        throw Damage(fmt::format("task {} has no target kind {}", t.m_Id, type));
    w.field(3, "m_Id", t.m_Id, false);
    w.field(3, "m_name", jsonOf(t.m_name), false);
    w.field(3, "m_describ", jsonOf(t.m_describ), false);
    w.field(3, "m_targetDescrib", jsonOf(t.m_targetDescrib), false);
    w.field(3, "m_finishedCinemaIdx", t.m_finishedCinemaIdx, false);
    w.field(3, "m_type", kTypeNames[static_cast<size_t>(type + 1)], false);
    w.field(3, "m_tipForUIMap", jsonOf(t.m_tipForUIMap), false);
    w.field(3, "m_tipPosInMap", jsonOf(t.m_tipPosInMap), false);
    w.field(3, "m_mapName", jsonOf(t.m_mapName), false);
    w.field(3, "m_nextTask", t.m_nextTask, false);
    w.field(3, "m_childTaskIdxs", jsonOf(t.m_childTaskIdxs), false);
    w.field(3, "m_rewardIdxs", jsonOf(t.m_rewardIdxs), false);
    w.field(3, "m_rewardNums", jsonOf(t.m_rewardNums), false);
    if (t.m_data)
        writeTarget(w, *t.m_data);
    else
        w.field(3, "m_data", nullptr, false);
    w.field(3, "m_parentIdx", t.m_parentIdx, false);
    w.field(3, "m_isMianTask", t.m_isMianTask, true);
}

}  // namespace

std::optional<std::vector<uint8_t>> TaskTable::encode(const Table& table) {
    for (const auto& [id, task] : table)
        if (id != task.m_Id) {
            engine::log::error("the task table holds task {} under the id {}; it is not written", task.m_Id, id);
            return std::nullopt;
        }
    std::vector<uint8_t> out;
    try {
        FileUtils::writeGraphHeader(out);
        Writer file(out);
        file.count(table.size());
        for (const auto& [id, task] : table) {
            file(task.m_Id);
            fieldsAfterId(file, task);
        }
    } catch (const std::exception& e) {
        FileUtils::logGraphError("write", "the task table", e.what());
        return std::nullopt;
    }
    return out;
}

bool TaskTable::decode(std::span<const uint8_t> bytes, Table& table, std::string_view what) {
    try {
        Reader file(FileUtils::graphPayload(bytes));
        Table read;
        const size_t count = file.count(kSmallestTask);
        file.expectTasks(count);
        for (size_t i = 0; i < count; ++i) {
            int32_t id = 0;
            file(id);
            if (!read.empty() && id <= read.rbegin()->first)
                throw Damage(fmt::format("task {} follows task {}; the ids must ascend", id, read.rbegin()->first));
            // Read in place: the table is dropped whole if anything after this fails.
            TaskData& task =
                read.emplace_hint(read.end(), std::piecewise_construct, std::forward_as_tuple(id), std::tuple<>())
                    ->second;
            task.m_Id = id;
            fieldsAfterId(file, task);
            if (task.m_type < taskTarget_Type_none || task.m_type >= taskTarget_Type_max)
                throw Damage(fmt::format("task {} has no target kind {}", id, static_cast<int32_t>(task.m_type)));
        }
        if (file.remaining() != 0) throw Damage(fmt::format("{} bytes follow the end of the data", file.remaining()));
        table = std::move(read);
        return true;
    } catch (const std::exception& e) {
        FileUtils::logGraphError("read", what, e.what());
        return false;
    }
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

namespace kro::Common {

std::optional<std::string> TaskTable::writeSource(const Table& table) {
    SourceWriter w;
    w.out = "{\n  \"tasks\": [";
    try {
        bool first = true;
        for (const auto& [id, task] : table) {
            if (id != task.m_Id) throw Damage(fmt::format("the table holds task {} under the id {}", task.m_Id, id));
            w.out += first ? "\n    {\n" : ",\n    {\n";
            first = false;
            writeTask(w, task);
            w.out += "    }";
        }
    } catch (const std::exception& e) {
        engine::log::error("the task table's source is not written: {}", e.what());
        return std::nullopt;
    }
    w.out += table.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return w.out;
}

}  // namespace kro::Common
