// The bag dialog's item actions: equip, unequip, use and discard, from the item detail popup.
#include "data/Global.h"
#include "framework/AudioManager.h"
#include "state/Equip.h"
#include "state/Food.h"
#include "state/ItemAttr.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "views/inventory/BagView.h"

namespace {

// A bag weapon or piece put on: flagged in use, out of the bag (so a piece it replaces finds room even in
// a full bag), stored. The store's copy, with the same instance index, is what the slots name from now on.
std::shared_ptr<MaterialBase> wearFromBag(const std::shared_ptr<MaterialBase>& mb) {
    ItemAttr::of(*mb)->m_isUsed = true;
    PlayerData::m_bagData.removeMaterial(mb->m_idx, mb->m_num, false);
    auto& store = playerMaterialManager::Intance();
    store.AddMaterial(*mb);
    return store.getMaterialById(mb->m_idx);
}

// A stored weapon or piece taken off, its in-use flag already cleared: into the bag, then out of the
// store; it stays in the store when the bag cannot take it. The bag's new instance, or null.
std::shared_ptr<MaterialBase> backToBag(MaterialBase& mb) {
    auto piece = PlayerData::m_bagData.addMaterial(mb.m_matIdx, mb.m_num, ItemAttr::of(mb));
    if (piece) playerMaterialManager::Intance().RemoveMaterial(mb);
    return piece;
}

// The stored piece a slot named before a new one took its place goes back into the bag.
void swapOut(int32_t idx) {
    auto worn = idx < 0 ? nullptr : playerMaterialManager::Intance().getMaterialById(idx);
    if (!worn) return;
    if (ItemAttr* attr = ItemAttr::of(*worn)) attr->m_isUsed = false;
    backToBag(*worn);
}

bool loaded(int32_t slot) {
    return PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] != -1 && PlayerData::getCurUsedBulletNum(slot) >= 1;
}

}  // namespace

void BagView::refreshAfterAction() {
    reloadData();
    updateRoleAttribute();
    if (auto* o = m_detailPanel.get()) o->setActive(false);
}

void BagView::keyEquipMaterial() {
    if (m_isRole)
        keyEquipMaterial_Player();
    else
        keyEquipMaterial_Teamer();
}

// The equip lesson's step here comes with the bag's lessons.
void BagView::keyEquipMaterial_Player() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (dynamic_cast<Weapon*>(mb.get())) {
        const int32_t slot = firstEmptyWeaponSlot();
        if (slot < 0) {
            showToast(localized("武器栏已满", "Inventory is full"));
        } else {
            m_curSelectedMaterial = wearFromBag(mb);
            PlayerData::setUsedWeapon(slot, mb->m_idx, true);
            if (!kro::Global::m_isInTeach) takeInHand(slot);
        }
    } else if (dynamic_cast<Equip*>(mb.get())) {
        const int32_t place = static_cast<int32_t>(mb->getType()) - 1;
        wearFromBag(mb);
        swapOut(PlayerData::getUsedEquip(place));
        PlayerData::setUsedEquip(place, mb->m_idx);
        m_curSelectedMaterial.reset();
    }
    refreshAfterAction();
}

void BagView::keyEquipMaterial_Teamer() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    TeammateData* mate = teamData.get();
    if (mate && dynamic_cast<Weapon*>(mb.get())) {
        if (!mate->canUseWeapon(mb->m_matIdx)) {
            showToast(localized("装备类型不符!", "Equipment type does not match."));
        } else {
            const int32_t former = mate->getCurUsedWeaponIdx();
            m_curSelectedMaterial = wearFromBag(mb);
            mate->setCurUsedWeaon(mb->m_idx);
            swapOut(former);
        }
    } else if (mate && dynamic_cast<Equip*>(mb.get())) {
        // A teammate that wears nothing is refused: the piece would be in use in no slot.
        if (!mate->m_canUseEquip) {
            showToast(localized("装备类型不符!", "Equipment type does not match."));
        } else {
            const int32_t place = static_cast<int32_t>(mb->getType()) - 1;
            wearFromBag(mb);
            swapOut(mate->getCurUsedEquipIdx(place));
            mate->setCurUsedEquipIdx(place, mb->m_idx);
            m_curSelectedMaterial.reset();
        }
    }
    refreshAfterAction();
}

void BagView::keyUnEquip() {
    if (m_isRole)
        keyUnEquip_Player();
    else
        keyUnEquip_Teamer();
}

void BagView::keyUnEquip_Player() {
    kro::AudioManager::playAudio("au_Click");
    BagData& bag = PlayerData::m_bagData;
    if (bag.getEmptySlots() <= 0) {
        showToast(localized("背包格子已满!", "Bag slots is full"));
        return;
    }
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (dynamic_cast<Weapon*>(mb.get())) {
        const int32_t slot = playerWeaponSlotOf(*mb);
        if (slot >= 0) {
            // The weapon needs a slot of its own beside all of its ammunition.
            if (loaded(slot) && (bag.getEmptySlots() <= 1 ||
                                 bag.CanFillNumOfMaterialDataId(PlayerData::m_curUsedBullet[static_cast<size_t>(slot)],
                                                                1) < PlayerData::getCurUsedBulletNum(slot))) {
                showToast(localized("背包格子已满!", "bag slots is full"));
                return;
            }
            takeOffWorn(*mb);
            unloadWeaponSlot(slot, true);
            if (auto piece = backToBag(*mb)) m_curSelectedMaterial = piece;
        }
    } else if (dynamic_cast<Equip*>(mb.get())) {
        takeOffWorn(*mb);
        if (auto piece = backToBag(*mb)) m_curSelectedMaterial = piece;
    }
    refreshAfterAction();
}

void BagView::keyUnEquip_Teamer() {
    kro::AudioManager::playAudio("au_Click");
    const BagData& bag = PlayerData::m_bagData;
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    const bool weapon = dynamic_cast<Weapon*>(mb.get()) != nullptr;
    if (bag.getEmptySlots() <= 0 || (weapon && bag.getEmptySlots() <= 1)) {
        showToast(localized("背包格子已满!", "Bag slots is full"));
        return;
    }
    if (mb && (weapon || dynamic_cast<Equip*>(mb.get()))) {
        if (takeOffWorn(*mb) || !weapon)
            if (auto piece = backToBag(*mb)) m_curSelectedMaterial = piece;
    }
    refreshAfterAction();
}

void BagView::keyUse() {
    if (m_isRole)
        keyUse_Player();
    else
        keyUse_Teammer();
}

void BagView::keyUse_Player() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (!mb || !consume(*mb, nullptr, "au_Eat")) return;
    PlayerData::m_bagData.removeMaterial(mb->m_idx, 1, false);
    refreshAfterAction();
}

void BagView::keyUse_Teammer() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    TeammateData* mate = teamData.get();
    if (!mb || !mate || !consume(*mb, mate, dynamic_cast<Food*>(mb.get()) ? "au_Eat" : "au_Drink")) return;
    PlayerData::m_bagData.removeMaterial(mb->m_idx, 1, false);
    refreshAfterAction();
}

void BagView::keyRemoveMaterial() {
    if (m_isRole)
        keyRemoveMaterial_Player();
    else
        keyRemoveMaterial_Temaer();
}

void BagView::keyRemoveMaterial_Player() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (!mb) return;
    const ItemAttr* attr = ItemAttr::of(*mb);
    if (attr && attr->m_isUsed) {
        const int32_t slot = dynamic_cast<Weapon*>(mb.get()) ? playerWeaponSlotOf(*mb) : -1;
        takeOffWorn(*mb);
        if (slot >= 0) unloadWeaponSlot(slot, true);
        playerMaterialManager::Intance().RemoveMaterial(*mb);
    } else {
        PlayerData::m_bagData.removeMaterial(mb->m_idx, m_seleSlotIndex, false);
    }
    m_curSelectedMaterial.reset();
    refreshAfterAction();
}

void BagView::keyRemoveMaterial_Temaer() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (!mb) return;
    const ItemAttr* attr = ItemAttr::of(*mb);
    if (attr && attr->m_isUsed) {
        takeOffWorn(*mb);
        playerMaterialManager::Intance().RemoveMaterial(*mb);
    } else {
        PlayerData::m_bagData.removeMaterial(mb->m_idx, m_seleSlotIndex, false);
    }
    m_curSelectedMaterial.reset();
    refreshAfterAction();
}
