// The task table's readable source (tools/tasktable/tasks.json), which the writer tool encodes.
#include "FuzzTarget.h"
#include "data/TaskTable.h"
#include "engine/core/Log.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    if (auto table = kro::Common::TaskTable::readSource(fuzz::text(bytes), "fuzz"))
        kro::Common::TaskTable::encode(*table);
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    task_source, {"tools/tasktable/tasks.json"}, [] { engine::log::setConsoleEnabled(false); }, run);
