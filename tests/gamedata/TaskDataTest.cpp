/*
 * Checks how TaskData pairs reward ids with counts by position, and how the parent index decides
 * between a main and a child task.
 */
#include <gtest/gtest.h>

#include "data/TaskData.h"
#include "engine/core/Log.h"

using kro::Common::TaskData;

namespace {

TEST(TaskData, RewardsSkipNegativeIdsAndEmptyCounts) {
    TaskData t;
    t.m_rewardIdxs = {5, -1, 7};
    t.m_rewardNums = {2, 3, 0};
    // Id -1 is dropped although its count is 3, and id 7 because its count is 0, which leaves 5
    // with 2.
    EXPECT_EQ(t.getAllRewards(), (std::map<int32_t, int32_t>{{5, 2}}));
}

TEST(TaskData, ShortCountListsAndRepeatedIdsNeverReadPastTheEnd) {
    engine::log::Capture cap;
    TaskData t;
    t.m_rewardIdxs = {5, 6, 5};
    t.m_rewardNums = {1};
    EXPECT_EQ(t.getAllRewards(), (std::map<int32_t, int32_t>{{5, 1}}));
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"task 0", "3 rewards", "1 counts"}));
    // The lengths now match but id 5 comes twice: its first count, 1, stays, and the later 9 is
    // neither added nor put in its place.
    t.m_rewardNums = {1, 2, 9};
    EXPECT_EQ(t.getAllRewards(), (std::map<int32_t, int32_t>{{5, 1}, {6, 2}}));
    EXPECT_TRUE(TaskData{}.getAllRewards().empty());
}

TEST(TaskData, MainAndChildTasks) {
    TaskData fresh;
    EXPECT_TRUE(fresh.isMianTask());
    EXPECT_FALSE(fresh.isChildTask());

    TaskData child;
    child.m_parentIdx = 3;
    EXPECT_FALSE(child.isMianTask());
    EXPECT_TRUE(child.isChildTask());
}

}  // namespace
