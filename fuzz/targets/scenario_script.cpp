// A scenario script (--script FILE) as the program reads it.
#include "FuzzTarget.h"
#include "engine/app/ScriptRunner.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    std::string error;
    engine::ScriptRunner::parse(fuzz::text(bytes), error);
}

}  // namespace

ASHVALE_FUZZ_TARGET(scenario_script, {}, nullptr, run);
