/*
 * Checks the two stored forms of the task table, the bytes of encode and decode and the JSON of
 * writeSource and readSource, against each other and against the checked-in files. sampleTable
 * supplies tasks with absent, empty and filled fields, roundTrip sends a table through the bytes,
 * and the two expectSame functions compare the outcome. The refusal tests damage one known spot
 * and then look in the captured log for the message that names it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/TaskTable.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "framework/FileUtils.h"
#include "gamedata/LoaderFixture.h"

using namespace kro;
using namespace kro::Common;
using engine::log::Level;

namespace {

// Field by field, target records by their kind.
void expectSame(const TaskData& a, const TaskData& b) {
    // Failures below carry the task's id, since the same lines run for every task of a table.
    SCOPED_TRACE("task " + std::to_string(a.m_Id));
    EXPECT_EQ(a.m_Id, b.m_Id);
    EXPECT_EQ(a.m_name, b.m_name);
    EXPECT_EQ(a.m_describ, b.m_describ);
    EXPECT_EQ(a.m_targetDescrib, b.m_targetDescrib);
    EXPECT_EQ(a.m_finishedCinemaIdx, b.m_finishedCinemaIdx);
    EXPECT_EQ(a.m_type, b.m_type);
    EXPECT_EQ(a.m_tipForUIMap, b.m_tipForUIMap);
    EXPECT_EQ(a.m_tipPosInMap, b.m_tipPosInMap);
    EXPECT_EQ(a.m_mapName, b.m_mapName);
    EXPECT_EQ(a.m_nextTask, b.m_nextTask);
    EXPECT_EQ(a.m_childTaskIdxs, b.m_childTaskIdxs);
    EXPECT_EQ(a.m_rewardIdxs, b.m_rewardIdxs);
    EXPECT_EQ(a.m_rewardNums, b.m_rewardNums);
    EXPECT_EQ(a.m_parentIdx, b.m_parentIdx);
    EXPECT_EQ(a.m_isMianTask, b.m_isMianTask);
    // Both tasks must have a target record or both lack one. ASSERT leaves the function on a
    // mismatch, so with the return below neither pointer is null when it is dereferenced.
    ASSERT_EQ(a.m_data == nullptr, b.m_data == nullptr);
    if (!a.m_data) return;
    // Compares the exact class, so a plain taskTypeData does not pass for a derived kind. The
    // casts of b below rely on this: where the cast of a succeeds, that of b does too.
    ASSERT_EQ(typeid(*a.m_data), typeid(*b.m_data));
    EXPECT_EQ(a.m_data->m_taskId, b.m_data->m_taskId);
    // A plain taskTypeData matches none of these branches, as its task id has already been
    // compared.
    if (auto* k = dynamic_cast<const taskKillData*>(a.m_data.get())) {
        auto* l = dynamic_cast<const taskKillData*>(b.m_data.get());
        EXPECT_EQ(k->m_killNum, l->m_killNum);
        EXPECT_EQ(k->m_killMonster, l->m_killMonster);
    } else if (auto* c = dynamic_cast<const taskCollectData*>(a.m_data.get())) {
        auto* d = dynamic_cast<const taskCollectData*>(b.m_data.get());
        EXPECT_EQ(c->m_materialIdx, d->m_materialIdx);
        EXPECT_EQ(c->m_materialNum, d->m_materialNum);
    } else if (auto* p = dynamic_cast<const taskPowerData*>(a.m_data.get())) {
        EXPECT_EQ(p->m_targetPower, dynamic_cast<const taskPowerData*>(b.m_data.get())->m_targetPower);
    }
}

void expectSame(const TaskTable::Table& a, const TaskTable::Table& b) {
    ASSERT_EQ(a.size(), b.size());
    // Testing only i for the end is enough, because the sizes were asserted equal.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        EXPECT_EQ(i->first, j->first);
        expectSame(i->second, j->second);
    }
}

TaskTable::Table roundTrip(const TaskTable::Table& table) {
    auto bytes = TaskTable::encode(table);
    EXPECT_TRUE(bytes);
    // The target starts with a task 99, so decode has to replace the old content; if it only added
    // to it, the later comparison would find one task too many.
    TaskTable::Table back{{99, TaskData{}}};
    // The EXPECT above does not stop the function, so bytes is tested again before it is
    // dereferenced.
    EXPECT_TRUE(bytes && TaskTable::decode(*bytes, back, "test table"));
    return back;
}

// Holds one task for each of the four target record classes and one without a record, entered out
// of id order. Absent and empty values are both present on purpose, because the stored forms must
// tell them apart.
TaskTable::Table sampleTable() {
    TaskTable::Table t;
    auto& kill = t[7];
    kill.m_Id = 7;
    kill.m_name = "Wolves";
    // Present but empty, unlike the target description, which is left as none.
    kill.m_describ = "";
    kill.m_type = taskTarget_Type_kill;
    kill.m_rewardIdxs = std::vector<int32_t>{};
    kill.m_rewardNums = std::vector<int32_t>{};
    auto k = std::make_shared<taskKillData>();
    k->m_taskId = 7;
    k->m_killNum = std::vector<int32_t>{3, 1};
    k->m_killMonster = std::vector<std::string>{"Wolf", "t_Wolf"};
    kill.m_data = k;

    auto& collect = t[2];
    collect.m_Id = 2;
    collect.m_type = taskTarget_Type_sendGoodsToSomeOne;
    collect.m_childTaskIdxs = std::vector<int32_t>{};
    collect.m_rewardIdxs = std::vector<int32_t>{5, -1};
    collect.m_rewardNums = std::vector<int32_t>{2, 3};
    collect.m_parentIdx = 1;
    collect.m_isMianTask = false;
    collect.m_nextTask = -1;
    auto c = std::make_shared<taskCollectData>();
    c->m_taskId = 2;
    c->m_materialIdx = std::vector<int32_t>{};  // the counts stay none
    collect.m_data = c;

    auto& power = t[-4];
    power.m_Id = -4;
    power.m_type = taskTarget_Type_addpower;
    // The last three bytes are one UTF-8 character, so the text has 9 characters but 11 bytes, and
    // a length counted in characters would cut it short.
    power.m_mapName = "CaveOut \xE6\xB4\x9E";
    auto p = std::make_shared<taskPowerData>();
    p->m_taskId = -4;
    p->m_targetPower = 80;
    power.m_data = p;

    auto& base = t[11];
    base.m_Id = 11;
    base.m_childTaskIdxs = std::vector<int32_t>{12, 13};
    // The base class itself serves as the record here, and it must come back as exactly that
    // class.
    base.m_data = std::make_shared<taskTypeData>();
    base.m_data->m_taskId = 11;

    t[12].m_Id = 12;  // a record as new: every text and list none, no target
    return t;
}

TEST(TaskTable, EveryFieldNoneAndEmptyAndEveryRecordKindComeBack) {
    const TaskTable::Table table = sampleTable();
    const TaskTable::Table back = roundTrip(table);
    expectSame(back, table);
    EXPECT_FALSE(back.at(12).m_name.has_value());
    EXPECT_TRUE(back.at(7).m_describ.has_value() && back.at(7).m_describ->empty());
    EXPECT_FALSE(back.at(7).m_childTaskIdxs.has_value());
    EXPECT_TRUE(back.at(2).m_childTaskIdxs.has_value() && back.at(2).m_childTaskIdxs->empty());
    EXPECT_NE(dynamic_cast<const taskKillData*>(back.at(7).m_data.get()), nullptr);
    EXPECT_EQ(typeid(*back.at(11).m_data), typeid(taskTypeData));
    EXPECT_EQ(back.at(12).m_data, nullptr);

    std::vector<int32_t> order;
    for (auto& [id, task] : back) order.push_back(id);
    // The sample enters 7, 2, -4, 11 and 12; the table runs by signed id, so -4 comes first.
    EXPECT_EQ(order, (std::vector<int32_t>{-4, 2, 7, 11, 12}));
}

TEST(TaskTable, AnEmptyTableStaysEmptyAndRemovingKeepsTheRestInOrder) {
    EXPECT_TRUE(roundTrip({}).empty());
    TaskTable::Table table = sampleTable();
    table.erase(7);
    // Tasks 2, 11 and 12 remain, so the bytes now hold no kill or power record either.
    table.erase(-4);
    expectSame(roundTrip(table), table);
}

TEST(TaskTable, DamagedBytesAreRefusedWholeAndTheTableIsUnchanged) {
    engine::log::Capture cap;
    auto bytes = TaskTable::encode(sampleTable());
    ASSERT_TRUE(bytes);
    // Task 5 stands for earlier content. After all the failed reads the table must still hold this
    // one entry.
    TaskTable::Table table{{5, TaskData{}}};
    // Steps of 7 shift the cut against fields of 4 and 8 bytes, so some cuts fall inside a field
    // and not only between two. The full length is not reached, so each input is too short.
    for (size_t cut = 0; cut < bytes->size(); cut += 7) {
        std::vector<uint8_t> shorter(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(TaskTable::decode(shorter, table, "short table")) << cut;
    }
    auto longer = *bytes;
    // One byte after a complete table is enough for a refusal: the read must end exactly at the
    // last byte.
    longer.push_back(0);
    EXPECT_FALSE(TaskTable::decode(longer, table, "long table"));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_TRUE(cap.has(Level::error, {"short table"}));
    EXPECT_TRUE(cap.has(Level::error, {"long table", "bytes follow"}));
}

TEST(TaskTable, RefusesAKeyThatIsNotItsTasksIdAndIdsThatDoNotAscend) {
    engine::log::Capture cap;
    TaskTable::Table table;
    // The entry lies under key 4 while its task says 5.
    table[4].m_Id = 5;
    EXPECT_FALSE(TaskTable::encode(table));
    EXPECT_TRUE(cap.has(Level::error, {"task 5", "id 4"}));

    // Two tables of one task each, spliced so that task 9 comes before task 3.
    TaskTable::Table nine, three;
    nine[9].m_Id = 9;
    three[3].m_Id = 3;
    auto a = *TaskTable::encode(nine), b = *TaskTable::encode(three), both = *TaskTable::encode({});
    const size_t header = both.size() - sizeof(uint64_t);  // an empty table is the header and a count
    std::vector<uint8_t> spliced(a.begin(), a.end());
    // The first byte of the count is its lowest, so this turns a count of 1 into 2 and leaves the
    // other bytes at zero.
    spliced[header] = 2;
    // Appends only the task from the second table, skipping that table's own header and count.
    spliced.insert(spliced.end(), b.begin() + static_cast<std::ptrdiff_t>(header + sizeof(uint64_t)), b.end());
    TaskTable::Table out;
    // The order has to be checked while reading, since the finished table sorts its keys and would
    // no longer show it.
    EXPECT_FALSE(TaskTable::decode(spliced, out, "spliced"));
    EXPECT_TRUE(cap.has(Level::error, {"spliced", "task 3 follows task 9"}));
}

TEST(TaskTable, ASharedRecordComesBackSharedAndAReferenceMustNameAReadRecordOfItsKind) {
    TaskTable::Table table = sampleTable();
    table[20].m_Id = 20;
    // Both tasks now own the same object, whose task id stays 7.
    table[20].m_data = table[7].m_data;
    const TaskTable::Table back = roundTrip(table);
    expectSame(back, table);
    // Compares the pointers: an equal copy would pass expectSame but fail here.
    EXPECT_EQ(back.at(20).m_data, back.at(7).m_data);

    // Task 20 ends with its reference (kind id, record id), its parent and its flag. In table order the
    // records are power 1, collect 2, kill 3, base 4, and the kinds power 1, collect 2, kill 3.
    const std::vector<uint8_t> bytes = *TaskTable::encode(table);
    // Counted back from the end, the flag takes 1 byte and the parent, record id and kind id 4
    // each, so the record id starts 9 bytes before the end and the kind id 13. This holds because
    // 20 is the highest id and its task is written last.
    const size_t recordAt = bytes.size() - 1 - 4 - 4, kindAt = recordAt - 4;
    auto u32At = [&](size_t at) {
        uint32_t v = 0;
        // Copied byte by byte because the offset need not be aligned for a 32-bit read.
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // Confirms the computed offsets before anything is overwritten there, so a changed layout
    // fails here and not in the cases below.
    ASSERT_EQ(u32At(kindAt), 3u);
    ASSERT_EQ(u32At(recordAt), 3u);
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
        const char* problem;
    };
    // Record 2 has been read, but it is a collect record while the untouched kind id 3 says kill.
    // Record 9 and kind 7 lie beyond the ids given out before task 20.
    for (const Case& c : {Case{"a record of another kind", recordAt, 2, "record 2 names no record"},
                          Case{"a record not read yet", recordAt, 9, "record 9 names no record"},
                          Case{"a kind never named", kindAt, 7, "kind id 7 was never named"}}) {
        // Each case has its own capture, so an error from an earlier case cannot satisfy the
        // check.
        engine::log::Capture cap;
        std::vector<uint8_t> damaged = bytes;
        std::memcpy(damaged.data() + c.at, &c.value, 4);
        TaskTable::Table out;
        EXPECT_FALSE(TaskTable::decode(damaged, out, "shared")) << c.name;
        EXPECT_TRUE(cap.has(Level::error, {"shared", c.problem})) << c.name;
    }
}

TEST(TaskTable, TheSourceReaderNamesTheTaskAndTheField) {
    const std::string task =
        R"({"m_Id": 4, "m_name": "n", "m_describ": "", "m_targetDescrib": null, "m_finishedCinemaIdx": -1,
            "m_type": "kill", "m_tipForUIMap": "", "m_tipPosInMap": "", "m_mapName": "", "m_nextTask": -1,
            "m_childTaskIdxs": null, "m_rewardIdxs": [], "m_rewardNums": [],
            "m_data": {"class": "taskKillData", "m_taskId": 4, "m_killNum": [2], "m_killMonster": ["Wolf"]},
            "m_parentIdx": -1, "m_isMianTask": false})";
    auto read = TaskTable::readSource(R"({"tasks": [)" + task + "]}", "t.json");
    ASSERT_TRUE(read);
    const TaskData& t = read->at(4);
    // An empty JSON text comes back as present and empty, while null comes back as none.
    EXPECT_EQ(t.m_describ, "");
    EXPECT_FALSE(t.m_targetDescrib.has_value());
    EXPECT_EQ(t.m_type, taskTarget_Type_kill);
    EXPECT_FALSE(t.m_isMianTask);
    auto* k = dynamic_cast<const taskKillData*>(t.m_data.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->m_killMonster, std::vector<std::string>{"Wolf"});

    struct Case {
        std::string_view from, to, problem;
    };
    // Each case swaps one piece of the task text for another. The last two replace a field and its
    // comma with nothing, so the JSON stays well formed and only the field is missing.
    for (const Case& c :
         {Case{R"("m_type": "kill")", R"("m_type": "hunt")", "\"m_type\" is no target kind"},
          Case{R"("m_nextTask": -1)", R"("m_nextTask": "-1")", "\"m_nextTask\" is not an integer"},
          Case{R"("m_isMianTask": false)", R"("m_isMianTask": 0)", "\"m_isMianTask\" is not true"},
          Case{R"("class": "taskKillData")", R"("class": "taskX")", "no target record"},
          Case{R"("m_killNum": [2],)", "", "no \"m_killNum\""}, Case{R"("m_mapName": "",)", "", "no \"m_mapName\""}}) {
        engine::log::Capture cap;
        std::string broken = task;
        // The searched text must stand in the task exactly, spaces included; otherwise find gives
        // npos and replace throws.
        broken.replace(broken.find(c.from), c.from.size(), c.to);
        // The intact task goes first, which makes the broken one entry 1, counted from 0. Both
        // have id 4, so the field's problem must be reported even though the id is repeated as
        // well.
        EXPECT_FALSE(TaskTable::readSource(R"({"tasks": [)" + task + "," + broken + "]}", "t.json")) << c.problem;
        EXPECT_TRUE(testing_support::hasError(cap, {"t.json", "task 4 (entry 1)", c.problem})) << c.problem;
    }
    engine::log::Capture cap;
    // With two intact copies the repeated id is the only thing wrong.
    EXPECT_FALSE(TaskTable::readSource(R"({"tasks": [)" + task + "," + task + "]}", "t.json"));
    EXPECT_TRUE(cap.has(Level::error, {"t.json", "entry 1", "already used"}));
    // The top level must be an object with a list of tasks; a bare list is refused.
    EXPECT_FALSE(TaskTable::readSource("[]", "t.json"));
}

TEST(TaskTable, TheCommittedTableIsTheSourceWrittenByTheEncoder) {
    const auto dir = engine::App::assetPath();
    auto source = FileUtils::GetTxtFileContent((dir / "../tools/tasktable/tasks.json").string());
    auto file = FileUtils::getFileBinaryData((dir / "StreamingAssets/data/td.dt").string());
    ASSERT_TRUE(source && file);
    auto fromSource = TaskTable::readSource(*source, "tasks.json");
    ASSERT_TRUE(fromSource);
    TaskTable::Table decoded;
    ASSERT_TRUE(TaskTable::decode(*file, decoded, "td.dt"));
    // Comparing the fields first names the task and field that differ. The byte comparison after
    // it also catches a file with the same records in a different encoding.
    expectSame(decoded, *fromSource);
    EXPECT_EQ(TaskTable::encode(*fromSource), *file) << "td.dt is out of date: run write_task_table";
}

TEST(TaskTable, TheSourceWriterWritesWhatTheSourceReaderReadsInTheCommittedLayout) {
    const TaskTable::Table table = sampleTable();
    auto source = TaskTable::writeSource(table);
    ASSERT_TRUE(source);
    auto back = TaskTable::readSource(*source, "written.json");
    ASSERT_TRUE(back);
    expectSame(*back, table);
    auto empty = TaskTable::writeSource({});
    ASSERT_TRUE(empty);
    auto none = TaskTable::readSource(*empty, "empty.json");
    ASSERT_TRUE(none);
    // An empty table is a valid result, distinct from the empty optional that a failed read gives.
    EXPECT_TRUE(none->empty());

    // The checked-in source is the writer's own layout, so an export changes only the lines it edits.
    const auto dir = engine::App::assetPath();
    auto committed = FileUtils::GetTxtFileContent((dir / "../tools/tasktable/tasks.json").string());
    ASSERT_TRUE(committed);
    auto read = TaskTable::readSource(*committed, "tasks.json");
    ASSERT_TRUE(read);
    EXPECT_EQ(TaskTable::writeSource(*read), *committed);

    engine::log::Capture cap;
    TaskTable::Table wrongKey;
    // A source entry carries its id but not the table key, so a mismatch would be lost in the
    // text. The writer refuses it, as encode does.
    wrongKey[3].m_Id = 4;
    EXPECT_FALSE(TaskTable::writeSource(wrongKey));
    EXPECT_TRUE(cap.has(Level::error, {"task 4", "id 3"}));
}

}  // namespace
