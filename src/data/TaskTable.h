// The task table file "data/td.dt" and its readable source: the one encoder and decoder that the start-up
// loader, the task editor and the table writer tool share, and the reader of the source file
// tools/tasktable/tasks.json. Static, no state.
//
// The file is one object graph in the bytes of FileUtils' archive pair, laid out by hand in TaskTable.cpp
// because it is read at every start: the entries in table order, each a whole TaskData with its target
// record. None and empty texts and lists stay apart, and the kind of every target record (base, kill,
// collect, power, or none) comes back as written.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/TaskData.h"

namespace kro::Common {

class TaskTable {
public:
    using Table = std::map<int32_t, TaskData>;

    // The file's bytes; none, with an error line, when an entry's key is not its task's m_Id.
    static std::optional<std::vector<uint8_t>> encode(const Table& table);
    // Reads the file's bytes into table. A damaged file, or one whose task ids do not ascend, is refused
    // whole with an error line naming `what`; table is then unchanged.
    static bool decode(std::span<const uint8_t> bytes, Table& table, std::string_view what);
    // Reads the readable source (the format is in assets/README-data.md). Any error is logged with the
    // file and the task and gives none.
    static std::optional<Table> readSource(std::string_view json, std::string_view what);
    // The readable source of the table, as readSource reads it and in the layout of the checked-in file:
    // every field of every task on a line of its own, lists on one line. None, with an error line, when
    // an entry's key is not its task's m_Id or a target record is of no kind the source names.
    static std::optional<std::string> writeSource(const Table& table);
};

}  // namespace kro::Common
