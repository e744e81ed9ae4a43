// The storehouse dialog's item actions: unequip, use and discard, from the item detail popup (equip is the
// dialogs' shared one). Worn items stay in the store, so after every action the pages are rebuilt from it
// (FillData): an item put on leaves its page, one taken off, and ammunition unloaded, come back to theirs.
#include "actors/teammates/TeammateManager.h"
#include "framework/AudioManager.h"
#include "state/Equip.h"
#include "state/Weapon.h"
#include "views/inventory/StoreHouse.h"

void StoreHouse::refreshGoods() {
    FillData();
    if (auto* list = m_listView.get()) list->reloadData();
    updateRoleAttribute();
}

void StoreHouse::keyUnEquip_Player() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (dynamic_cast<Weapon*>(mb.get())) {
        const int32_t slot = playerWeaponSlotOf(*mb);
        if (slot >= 0) {
            takeOffWorn(*mb);
            unloadWeaponSlot(slot, false);
        }
    } else if (dynamic_cast<Equip*>(mb.get())) {
        takeOffWorn(*mb);
    }
    refreshAfterAction();
}

void StoreHouse::keyUnEquip_Teamer() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (mb && (dynamic_cast<Weapon*>(mb.get()) || dynamic_cast<Equip*>(mb.get()))) takeOffWorn(*mb);
    refreshAfterAction();
}

void StoreHouse::keyUse() {
    if (m_isRole)
        keyUse_Player();
    else
        keyUse_Teamer();
}

void StoreHouse::keyUse_Player() { useSelected(false, "au_Eat"); }

// Feeding a teammate saves the teammates at once.
void StoreHouse::keyUse_Teamer() {
    if (useSelected(true, nullptr)) TeammateManager::saveTeammate();
}

// For the player and the teammate alike: a worn item is taken off whoever wears it first.
void StoreHouse::keyRemoveMaterial() { discardSelected(true, 0); }
