// The workbench data asset: every bench kind with its levels and costs. GameData::m_controlBnechData
// holds it from start-up; the game only reads it.
#pragma once

#include <vector>

#include "data/ControlBench.h"

class ControlBenchData {
public:
    std::vector<ControlBench> m_benches;  // by ControlBench_type
};
