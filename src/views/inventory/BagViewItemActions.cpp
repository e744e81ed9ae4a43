// The bag dialog's item actions: unequip, use and discard, from the item detail popup (equip is the
// dialogs' shared one). Worn items live in the store, so taking one off moves it back into the bag, which
// needs room.
#include "data/CodeTexts.h"
#include "framework/AudioManager.h"
#include "state/Equip.h"
#include "state/Food.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "views/inventory/BagView.h"

namespace {

bool loaded(int32_t slot) {
    return PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] != -1 && PlayerData::getCurUsedBulletNum(slot) >= 1;
}

}  // namespace

void BagView::refreshGoods() {
    reloadData();
    updateRoleAttribute();
}

void BagView::keyUnEquip_Player() {
    kro::AudioManager::playAudio("au_Click");
    BagData& bag = PlayerData::m_bagData;
    if (bag.getEmptySlots() <= 0) {
        showToast(kro::Common::CodeTexts::get(kro::Common::CodeText::bagSlotsFull));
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
                showToast(kro::Common::CodeTexts::get(kro::Common::CodeText::bagSlotsFullLower));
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
        showToast(kro::Common::CodeTexts::get(kro::Common::CodeText::bagSlotsFull));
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

void BagView::keyUse_Player() { useSelected(false, "au_Eat"); }

void BagView::keyUse_Teammer() {
    useSelected(true, dynamic_cast<Food*>(m_curSelectedMaterial.get()) ? "au_Eat" : "au_Drink");
}

void BagView::keyRemoveMaterial() {
    if (m_isRole)
        keyRemoveMaterial_Player();
    else
        keyRemoveMaterial_Temaer();
}

void BagView::keyRemoveMaterial_Player() { discardSelected(true, m_seleSlotIndex); }

// The player's weapon slot keeps its ammunition.
void BagView::keyRemoveMaterial_Temaer() { discardSelected(false, m_seleSlotIndex); }
