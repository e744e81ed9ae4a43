// One workbench kind with its levels (entry 0 is the build, then levels 1 and 2). Part of
// ControlBenchData.
#pragma once

#include <vector>

#include "data/ControlBench_type.h"
#include "data/WorkBenchUpgrade.h"

class ControlBench {
public:
    ControlBench_type m_workBench = ControlBench_type_none;
    std::vector<WorkBenchUpgrade> m_upgradeData;  // by level
};
