#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>

#include "data/IntList.h"

using kro::Common::IntList;

namespace {

// 1, 2, ..., n
IntList counting(int32_t n) {
    IntList list;
    for (int32_t i = 1; i <= n; ++i) list.push_back(i);
    return list;
}

std::vector<int32_t> entries(const IntList& list) { return {list.begin(), list.end()}; }

std::vector<int32_t> countingVector(int32_t n) {
    std::vector<int32_t> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}

// Lengths inside the inline room, at its edge and past it on the heap.
class IntListLengths : public testing::TestWithParam<int32_t> {};

TEST_P(IntListLengths, KeepsEveryEntryThroughGrowthCopyAndMove) {
    const int32_t n = GetParam();
    IntList list = counting(n);
    EXPECT_EQ(entries(list), countingVector(n));

    IntList copy = list;
    copy.push_back(99);  // the copy is its own
    EXPECT_EQ(entries(list), countingVector(n));
    EXPECT_EQ(copy.size(), list.size() + 1);

    IntList moved = std::move(list);
    EXPECT_EQ(entries(moved), countingVector(n));
    EXPECT_TRUE(list.empty());  // a moved-from list is empty and usable
    list.push_back(5);
    EXPECT_EQ(entries(list), std::vector<int32_t>{5});

    copy = moved;
    EXPECT_EQ(copy, moved);
    IntList other = counting(20);
    other = std::move(moved);  // a heap list takes the other's entries and frees its own block
    EXPECT_EQ(entries(other), countingVector(n));
    const IntList& same = other;
    other = same;  // assigning a list to itself keeps it
    EXPECT_EQ(entries(other), countingVector(n));
}

INSTANTIATE_TEST_SUITE_P(Lengths, IntListLengths,
                         testing::Values(0, 1, static_cast<int32_t>(IntList::kInline),
                                         static_cast<int32_t>(IntList::kInline) + 1, 1000),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return "Entries" + std::to_string(info.param);
                         });

TEST(IntList, AssignAndListsReplaceTheEntries) {
    IntList list = counting(3);
    list.assign(40, 7);
    EXPECT_EQ(entries(list), std::vector<int32_t>(40, 7));
    list = {4, 5};
    EXPECT_EQ(entries(list), (std::vector<int32_t>{4, 5}));
    list.assign(0, 1);
    EXPECT_TRUE(list.empty());
    EXPECT_NE(IntList({1, 2}), IntList({1, 2, 3}));
    EXPECT_NE(IntList({1, 2}), IntList({1, 3}));
}

}  // namespace
