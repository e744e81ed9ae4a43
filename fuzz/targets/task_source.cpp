// The task table's readable source (tools/tasktable/tasks.json), which the writer tool encodes and the
// task editor writes: what it writes of a table it read reads back as the same table.
#include "FuzzTarget.h"
#include "data/TaskTable.h"
#include "engine/core/Log.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    using kro::Common::TaskTable;
    auto table = TaskTable::readSource(fuzz::text(bytes), "fuzz");
    if (!table) return;
    const auto encoded = TaskTable::encode(*table);
    const auto source = TaskTable::writeSource(*table);
    fuzz::check(source.has_value());
    const auto back = TaskTable::readSource(*source, "fuzz written");
    fuzz::check(back && TaskTable::encode(*back) == encoded);
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    task_source, {"tools/tasktable/tasks.json"}, [] { engine::log::setConsoleEnabled(false); }, run);
