// The bus events the player state sends, in one place so that every sender fills them alike:
// "PlayerDataChanged" with its "type" (0 slots, 2 bench built, 3 power, 4 HP, 5 goods) and
// "TaskChanged" with "cmptidx" -1. Stateless.
#pragma once

#include <cstdint>

class StateEvents {
public:
    static constexpr int32_t typeSlots = 0;
    static constexpr int32_t typeBench = 2;
    static constexpr int32_t typePower = 3;
    static constexpr int32_t typeHp = 4;
    static constexpr int32_t typeGoods = 5;

    // "PlayerDataChanged" {"type": type}.
    static void playerDataChanged(int32_t type);
    // "PlayerDataChanged" {"type": 5, "isFood": isFood}.
    static void goodsChanged(bool isFood);
    // "PlayerDataChanged" {"type": 2, "bench": bench}.
    static void benchBuilt(int32_t bench);
    // "TaskChanged" {"cmptidx": -1}.
    static void taskChanged();
};
