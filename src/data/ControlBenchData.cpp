/*
 * Looks up one level of one workbench, first by the bench's position and then by the level's.
 */
#include "data/ControlBenchData.h"

#include "engine/core/Log.h"

const WorkBenchUpgrade* ControlBenchData::entry(int32_t bench, int32_t level) const {
    if (bench < 0 || static_cast<size_t>(bench) >= m_benches.size()) {
        engine::log::error("the workbench data has no bench {}", bench);
        return nullptr;
    }
    const auto& levels = m_benches[static_cast<size_t>(bench)].m_upgradeData;
    // Level -1, a bench not yet built, has no entry and ends here too.
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) {
        engine::log::error("the workbench data has no level {} of bench {}", level, bench);
        return nullptr;
    }
    return &levels[static_cast<size_t>(level)];
}
