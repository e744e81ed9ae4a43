// The wear state of one weapon or piece of equipment: its current durability and whether the player or a
// teammate wears or arms it. Every Weapon and Equip owns one by value, made with the instance.
#pragma once

#include <cstdint>

class MaterialBase;

class ItemAttr {
public:
    int32_t m_curDurability = 0;
    bool m_isUsed = false;  // set and cleared by whoever equips, arms, repairs or breaks the item

    // The attributes of a Weapon or Equip instance; null for every other instance.
    static ItemAttr* of(MaterialBase& mb);
    static const ItemAttr* of(const MaterialBase& mb);
};
