// The workbench data asset "ControlBenchData" (JSON).
#include "FuzzGame.h"
#include "FuzzTarget.h"
#include "data/ControlBenchData.h"
#include "data/GameLoader.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    // The loader takes an asset name, not bytes, so the input must be planted under that name
    // before the load.
    fuzz::FuzzGame::plantText("FuzzBench", bytes);
    ControlBenchData data;
    kro::Common::GameLoader::loadControlBenchData(data, "FuzzBench");
    // Drops the planted text before the next input.
    fuzz::FuzzGame::forgetTexts();
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    workbench_data, {"assets/ControlBenchData.json"}, [] { fuzz::FuzzGame::engine(); }, run);
