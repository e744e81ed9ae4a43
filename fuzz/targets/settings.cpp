// The settings store's file (settings.json in the data folder), which also keeps the pending purchases.
#include "engine/io/Settings.h"

#include "FuzzTarget.h"
#include "engine/core/Log.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    engine::Settings s;
    s.read(fuzz::text(bytes));
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    settings, {}, [] { engine::log::setConsoleEnabled(false); }, run);
