// A teammate's own file ("<name>.dat" in the slot folder), an object graph. A record that reads must write
// back into bytes that read the same.
#include "FuzzTarget.h"
#include "actors/teammates/TeammateSerizlizaData.h"
#include "engine/core/Log.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    auto record = TeammateSerizlizaData::fromBytes(bytes, "fuzz");
    if (!record) return;
    const auto again = record->toBytes();
    fuzz::check(again.has_value());
    const auto back = TeammateSerizlizaData::fromBytes(*again, "fuzz");
    fuzz::check(back.has_value() && back->toBytes() == again);
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    teammate_file, {}, [] { engine::log::setConsoleEnabled(false); }, run);
