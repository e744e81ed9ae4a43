#include "data/TaskData.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace kro::Common {

std::map<int32_t, int32_t> TaskData::getAllRewards() const {
    std::map<int32_t, int32_t> rewards;
    if (m_rewardNums.size() < m_rewardIdxs.size())
        engine::log::error("task {} lists {} rewards but {} counts", m_Id, m_rewardIdxs.size(), m_rewardNums.size());
    const size_t n = std::min(m_rewardIdxs.size(), m_rewardNums.size());
    for (size_t i = 0; i < n; ++i)
        if (m_rewardIdxs[i] >= 0 && m_rewardNums[i] > 0) rewards.try_emplace(m_rewardIdxs[i], m_rewardNums[i]);
    return rewards;
}

}  // namespace kro::Common
