// Arming the player from the bag and the wear of the weapon in use, for the game controller. Away from
// home checkWeapon fills the empty weapon slots from the bag and loads each slot's weapon with ammunition
// of its kind from the bag, 30 rounds a slot at most. A strike wears the weapon in use by its
// definition's step (bows at the end of their shot), with the low-durability toast; at 0 it leaves use (a
// weapon that cannot be repaired also leaves its slot and the store) and its loaded rounds go back to the
// store at home, else to the bag.
#pragma once

#include <cstdint>

class GameControl;

class Arming {
public:
    explicit Arming(GameControl& gc) : m_gc(gc) {}

    void checkWeapon();
    // A strike of the player's hit boxes wears the weapon in use.
    void deleDurial();
    // The bow's wear has its own toast wordings.
    void wearCurrentWeapon(bool bow);
    // The slot's loaded rounds back to the store (at home) or the bag; the slot is left unloaded.
    void returnSlotRounds(int32_t slot);

private:
    GameControl& m_gc;
};
