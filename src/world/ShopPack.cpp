/*
 * Holds the pack contents and the refund pairs as constant tables and answers look-ups by a linear
 * search. A miss is a normal answer, null or an empty optional, which the caller has to check.
 */
#include "world/ShopPack.h"

#include <algorithm>
#include <array>

namespace {

const std::vector<ShopPack>& packs() {
    // Each row is entry id, gold, bag slots, blueprints, items. Row 5 gives 400 gold, no slots,
    // three blueprints, one each of 104, 108 and 109, and 60 of 103.
    static const std::vector<ShopPack> table{
        {3, 200, 10, {}, {}},
        {4, 600, 0, {215, 216, 217, 218, 219}, {{189, 1}, {190, 1}, {191, 1}, {192, 1}, {193, 1}}},
        {5, 400, 0, {155, 159, 160}, {{104, 1}, {108, 1}, {109, 1}, {103, 60}}},
        {6, 400, 0, {156, 157, 158}, {{105, 1}, {106, 1}, {107, 1}}},
        {17, 100, 0, {}, {}},
        {18, 400, 0, {}, {}},
        {19, 650, 0, {}, {}},
        {20, 950, 0, {}, {}},
        {21, 1700, 0, {}, {}},
    };
    return table;
}

// (blueprint, the gold entry that sells it)
constexpr std::array<std::pair<int32_t, int32_t>, 10> kRefunds{{
    {215, 12},
    {216, 13},
    {217, 14},
    {218, 15},
    {219, 16},
    {159, 10},
    {160, 11},
    {156, 7},
    {157, 8},
    {158, 9},
}};

}  // namespace

const ShopPack* ShopPack::find(int32_t id) {
    const auto& table = packs();
    const auto it = std::ranges::find(table, id, &ShopPack::id);
    // The table is a function-local static that is never changed, so the pointer stays valid after
    // the call.
    return it == table.end() ? nullptr : &*it;
}

// The pairs reverse the sums in ShopGrants::buyCommodity: entry 10 sells 156 + 10 - 7 = 159, and
// 159 leads back to 10.
std::optional<int32_t> ShopPack::refundEntryOf(int32_t blueprint) {
    const auto it = std::ranges::find(kRefunds, blueprint, &std::pair<int32_t, int32_t>::first);
    if (it == kRefunds.end()) return std::nullopt;
    return it->second;
}
