// The workbench data asset: every bench kind with its levels and costs. GameData::m_controlBnechData
// holds it from start-up; the game only reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "data/ControlBench.h"

class ControlBenchData {
public:
    // The highest level of a bench; a bench's levels run from -1 (not built) to this.
    static constexpr int32_t kTopLevel = 2;

    std::vector<ControlBench> m_benches;  // by ControlBench_type

    // The entry of the bench at that level (0 is the build); null, with an error line, when the data has
    // no such bench or level.
    const WorkBenchUpgrade* entry(int32_t bench, int32_t level) const;
};
