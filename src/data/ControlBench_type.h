// The four kinds of workbench.
#pragma once

#include <cstdint>

// The values from 0 up are positions in ControlBenchData::m_benches; none fails its entry lookup.
enum ControlBench_type : int32_t {
    ControlBench_type_none = -1,
    ControlBench_type_mechanics = 0,
    ControlBench_type_sewing = 1,
    ControlBench_type_chemistry = 2,
    ControlBench_type_cooking = 3,
    ControlBench_type_max = 4,
};
