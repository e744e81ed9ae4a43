/*
 * Pairs a task's two parallel reward lists into one map, treating a missing list as empty.
 */
#include "data/TaskData.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace kro::Common {

std::map<int32_t, int32_t> TaskData::getAllRewards() const {
    std::map<int32_t, int32_t> rewards;
    static const std::vector<int32_t> none;
    const std::vector<int32_t>& ids = m_rewardIdxs ? *m_rewardIdxs : none;
    const std::vector<int32_t>& nums = m_rewardNums ? *m_rewardNums : none;
    if (nums.size() < ids.size())
        engine::log::error("task {} lists {} rewards but {} counts", m_Id, ids.size(), nums.size());
    // Only positions present in both lists are paired: ids {5, 7} with counts {2} log the error
    // and give {5: 2}.
    const size_t n = std::min(ids.size(), nums.size());
    for (size_t i = 0; i < n; ++i)
        if (ids[i] >= 0 && nums[i] > 0) rewards.try_emplace(ids[i], nums[i]);
    return rewards;
}

}  // namespace kro::Common
