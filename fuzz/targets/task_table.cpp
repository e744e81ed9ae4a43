// The task table "data/td.dt", an object graph. A table that reads must write back and read again.
#include "FuzzTarget.h"
#include "data/TaskTable.h"
#include "engine/core/Log.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    kro::Common::TaskTable::Table table;
    if (!kro::Common::TaskTable::decode(bytes, table, "fuzz")) return;
    const auto again = kro::Common::TaskTable::encode(table);
    fuzz::check(again.has_value());
    kro::Common::TaskTable::Table back;
    fuzz::check(kro::Common::TaskTable::decode(*again, back, "fuzz"));
    fuzz::check(back.size() == table.size());
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    task_table, {"assets/StreamingAssets/data/td.dt"}, [] { engine::log::setConsoleEnabled(false); }, run);
