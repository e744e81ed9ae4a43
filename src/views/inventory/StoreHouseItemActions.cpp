// The storehouse dialog's item actions: equip, unequip, use and discard, from the item detail popup.
// Worn items stay in the store, so after every action the pages are rebuilt from it (FillData): an item
// put on leaves its page, one taken off, and ammunition unloaded, come back to theirs.
#include "actors/teammates/TeammateManager.h"
#include "data/Global.h"
#include "framework/AudioManager.h"
#include "state/Equip.h"
#include "state/ItemAttr.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "views/inventory/StoreHouse.h"

namespace {

void setInUse(const std::shared_ptr<MaterialBase>& mb, bool used) {
    if (ItemAttr* attr = mb ? ItemAttr::of(*mb) : nullptr) attr->m_isUsed = used;
}

// The worn piece a slot named before a new one took its place is back among the goods.
void release(int32_t idx) {
    if (idx >= 0) setInUse(playerMaterialManager::Intance().getMaterialById(idx), false);
}

}  // namespace

void StoreHouse::refreshAfterAction() {
    FillData();
    if (auto* list = m_listView.get()) list->reloadData();
    updateRoleAttribute();
    if (auto* o = m_detailPanel.get()) o->setActive(false);
}

void StoreHouse::keyEquipMaterial() {
    kro::AudioManager::playAudio("au_Click");
    if (m_isRole)
        keyEquipMaterial_Player();
    else
        keyEquipMaterial_Teamer();
}

void StoreHouse::keyEquipMaterial_Player() {
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (dynamic_cast<Weapon*>(mb.get())) {
        const int32_t slot = firstEmptyWeaponSlot();
        if (slot < 0) {
            showToast(localized("武器栏已满!", "Inventory is full"));
        } else {
            PlayerData::setUsedWeapon(slot, mb->m_idx, true);
            setInUse(mb, true);
            takeInHand(slot);
        }
    } else if (dynamic_cast<Equip*>(mb.get())) {
        const int32_t place = static_cast<int32_t>(mb->getType()) - 1;
        release(PlayerData::getUsedEquip(place));
        PlayerData::setUsedEquip(place, mb->m_idx);
        setInUse(mb, true);
        m_curSelectedMaterial.reset();
    }
    refreshAfterAction();
}

void StoreHouse::keyEquipMaterial_Teamer() {
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    TeammateData* mate = m_teamData.get();
    if (mate && dynamic_cast<Weapon*>(mb.get())) {
        if (!mate->canUseWeapon(mb->m_matIdx)) {
            showToast(localized("装备类型不符", "Equipment type does not match.") + std::to_string(mb->m_matIdx));
        } else {
            const int32_t former = mate->getCurUsedWeaponIdx();
            mate->setCurUsedWeaon(mb->m_idx);
            setInUse(mb, true);
            release(former);
        }
    } else if (mate && dynamic_cast<Equip*>(mb.get())) {
        // A teammate that wears nothing is refused: the piece would be in use in no slot.
        if (!mate->m_canUseEquip) {
            showToast(localized("装备类型不符", "Equipment type does not match.") + std::to_string(mb->m_matIdx));
        } else {
            const int32_t place = static_cast<int32_t>(mb->getType()) - 1;
            release(mate->getCurUsedEquipIdx(place));
            mate->setCurUsedEquipIdx(place, mb->m_idx);
            setInUse(mb, true);
            m_curSelectedMaterial.reset();
        }
    }
    refreshAfterAction();
}

void StoreHouse::keyUnEquip() {
    if (m_isRole)
        keyUnEquip_Player();
    else
        keyUnEquip_Teamer();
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

void StoreHouse::keyUse_Player() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (!mb || !consume(*mb, nullptr, "au_Eat")) return;
    playerMaterialManager::Intance().RemoveMaterialByDataIdx(mb->m_matIdx, 1);
    refreshAfterAction();
}

void StoreHouse::keyUse_Teamer() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    TeammateData* mate = m_teamData.get();
    if (!mb || !mate || !consume(*mb, mate, nullptr)) return;
    playerMaterialManager::Intance().RemoveMaterialByDataIdx(mb->m_matIdx, 1);
    refreshAfterAction();
    TeammateManager::saveTeammate();
}

// For the player and the teammate alike: a worn item is taken off whoever wears it first.
void StoreHouse::keyRemoveMaterial() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (!mb) return;
    const ItemAttr* attr = ItemAttr::of(*mb);
    if (attr && attr->m_isUsed) {
        const int32_t slot = dynamic_cast<Weapon*>(mb.get()) ? playerWeaponSlotOf(*mb) : -1;
        takeOffWorn(*mb);
        if (slot >= 0) unloadWeaponSlot(slot, false);
    }
    playerMaterialManager::Intance().RemoveMaterial(*mb);
    m_curSelectedMaterial.reset();
    refreshAfterAction();
}
