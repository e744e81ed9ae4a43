// A map's saved state ("<map>.dat" in the slot folder), an object graph. A state that reads must write
// back into bytes that read the same.
#include "FuzzTarget.h"
#include "engine/core/Log.h"
#include "world/MapData.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    auto state = MapData::fromBytes(bytes, "fuzz");
    if (!state) return;
    const auto again = state->toBytes();
    fuzz::check(again.has_value());
    const auto back = MapData::fromBytes(*again, "fuzz");
    fuzz::check(back.has_value() && back->toBytes() == again);
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    map_state, {}, [] { engine::log::setConsoleEnabled(false); }, run);
