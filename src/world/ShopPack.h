// What a real-money pack of the shop gives: gold, bag slots, blueprints and items, granted in that order
// (GameControl::grantPack), and which gold entry refunds a pack blueprint the player owns already. A
// fixed table of the game's rules, keyed by shop entry id; nothing owns or changes it.
//
//   if (const ShopPack* pack = ShopPack::find(5)) PlayerData::Gold(PlayerData::Gold() + pack->gold);
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct ShopPack {
    int32_t id = 0;
    int32_t gold = 0;
    int32_t bagSlots = 0;
    std::vector<int32_t> blueprints;                 // definition ids, in grant order
    std::vector<std::pair<int32_t, int32_t>> items;  // (definition id, count), in grant order

    // The pack of that shop entry; null for an entry that is no pack.
    static const ShopPack* find(int32_t id);
    // The gold entry whose price refunds a pack blueprint already owned; none for a blueprint that is
    // never refunded (155) or that no pack gives.
    static std::optional<int32_t> refundEntryOf(int32_t blueprint);
};
