// The item actions that the bag and storehouse dialogs share: equip for the player and for the teammate,
// the dispatch of unequip, and the steps of use and discard. The bag moves worn items between itself and
// the store; the storehouse only flags them in use.
#include "data/CodeTexts.h"
#include "data/Global.h"
#include "framework/AudioManager.h"
#include "state/Equip.h"
#include "state/ItemAttr.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "views/inventory/InventoryDialog.h"

// Returns the instance to go on with. The storehouse gets mb itself back; the bag gets what the
// store holds under mb's id after the move, so callers that keep the selection must take the
// returned pointer.
std::shared_ptr<MaterialBase> InventoryDialog::wear(const std::shared_ptr<MaterialBase>& mb) {
    // Set before the move, so the store receives the item already marked as in use.
    if (ItemAttr* attr = ItemAttr::of(*mb)) attr->m_isUsed = true;
    if (!isBag()) return mb;
    // Out of the bag first, so a piece it replaces finds room even in a full bag.
    PlayerData::m_bagData.removeMaterial(mb->m_idx, mb->m_num, false);
    auto& store = playerMaterialManager::Intance();
    // The caller's shared pointer keeps the item alive between its removal from the bag and this
    // call.
    store.AddMaterial(*mb);
    return store.getMaterialById(mb->m_idx);
}

// Takes the id that a slot held before. A negative id, or one the store does not know, is ignored,
// so callers can pass an empty slot's value unchecked.
void InventoryDialog::putAway(int32_t idx) {
    auto worn = idx < 0 ? nullptr : playerMaterialManager::Intance().getMaterialById(idx);
    if (!worn) return;
    // Cleared before backToBag, which hands these attributes to the bag; otherwise the piece would
    // arrive there still marked as in use.
    if (ItemAttr* attr = ItemAttr::of(*worn)) attr->m_isUsed = false;
    if (isBag()) backToBag(*worn);
}

// The bag is given the definition id, the count and the attributes, not the instance, so callers
// should go on with the returned piece. The store drops its item only after the bag has returned a
// piece; on null the item stays in the store.
std::shared_ptr<MaterialBase> InventoryDialog::backToBag(MaterialBase& mb) {
    auto piece = PlayerData::m_bagData.addMaterial(mb.m_matIdx, mb.m_num, ItemAttr::of(mb));
    if (piece) playerMaterialManager::Intance().RemoveMaterial(mb);
    return piece;
}

void InventoryDialog::refreshAfterAction() {
    refreshGoods();
    if (auto* o = m_detailPanel.get()) o->setActive(false);
}

void InventoryDialog::keyEquipMaterial() {
    if (m_isRole)
        keyEquipMaterial_Player();
    else
        keyEquipMaterial_Teamer();
}

void InventoryDialog::keyEquipMaterial_Player() {
    kro::AudioManager::playAudio("au_Click");
    // This copy keeps the item alive while the selection is replaced or reset below.
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (dynamic_cast<Weapon*>(mb.get())) {
        // A weapon needs a free slot and replaces nothing. The test comes before wear(), so a
        // refusal leaves the weapon unmarked and where it was.
        const int32_t slot = firstEmptyWeaponSlot();
        if (slot < 0) {
            showToast(kro::Common::CodeTexts::get(isBag() ? kro::Common::CodeText::weaponSlotsFullBag
                                                          : kro::Common::CodeText::weaponSlotsFull));
        } else {
            m_curSelectedMaterial = wear(mb);
            PlayerData::setUsedWeapon(slot, mb->m_idx, true);
            if (!isBag() || !kro::Global::m_isInTeach) takeInHand(slot);
            equipLessonStep();
        }
    } else if (dynamic_cast<Equip*>(mb.get())) {
        // The type value less one is the slot: type 1 goes to place 0, type 5 to place 4, the last
        // one the panel draws.
        const int32_t place = static_cast<int32_t>(mb->getType()) - 1;
        wear(mb);
        // Must come before setUsedEquip: afterwards the slot would name the new piece, and that
        // one would be put away.
        putAway(PlayerData::getUsedEquip(place));
        PlayerData::setUsedEquip(place, mb->m_idx);
        m_curSelectedMaterial.reset();
    }
    refreshAfterAction();
}

void InventoryDialog::keyEquipMaterial_Teamer() {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    TeammateData* mate = teammate();
    // The storehouse names the item refused.
    auto mismatch = [&] {
        showToast(isBag() ? std::string(kro::Common::CodeTexts::get(kro::Common::CodeText::equipmentMismatchBag))
                          : kro::Common::CodeTexts::get(kro::Common::CodeText::equipmentMismatch) +
                                std::to_string(mb->m_matIdx));
    };
    if (mate && dynamic_cast<Weapon*>(mb.get())) {
        if (!mate->canUseWeapon(mb->m_matIdx)) {
            mismatch();
        } else {
            // Noted before the slot is overwritten; the old weapon is put away only after the new
            // one has left the bag and freed its room.
            const int32_t former = mate->getCurUsedWeaponIdx();
            m_curSelectedMaterial = wear(mb);
            mate->setCurUsedWeaon(mb->m_idx);
            putAway(former);
        }
    } else if (mate && dynamic_cast<Equip*>(mb.get())) {
        // A teammate that wears nothing is refused: the piece would be in use in no slot.
        if (!mate->m_canUseEquip) {
            mismatch();
        } else {
            const int32_t place = static_cast<int32_t>(mb->getType()) - 1;
            wear(mb);
            putAway(mate->getCurUsedEquipIdx(place));
            mate->setCurUsedEquipIdx(place, mb->m_idx);
            m_curSelectedMaterial.reset();
        }
    }
    refreshAfterAction();
}

void InventoryDialog::keyUnEquip() {
    if (m_isRole)
        keyUnEquip_Player();
    else
        keyUnEquip_Teamer();
}

// Returns true only when the item took effect. consume() runs first, and a refusal there returns
// before anything is removed, so a failed use costs no item.
bool InventoryDialog::useSelected(bool forMate, const char* sound) {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    TeammateData* mate = forMate ? teammate() : nullptr;
    if (!mb || (forMate && !mate) || !consume(*mb, mate, sound)) return false;
    // The bag takes one off the selected stack by its instance id, the store takes one by
    // definition id.
    if (isBag())
        PlayerData::m_bagData.removeMaterial(mb->m_idx, 1, false);
    else
        playerMaterialManager::Intance().RemoveMaterialByDataIdx(mb->m_matIdx, 1);
    refreshAfterAction();
    return true;
}

// A worn item is taken off before it is removed, so no slot keeps the id of a discarded item.
// bagCount matters only for bag goods that are not worn; the other branches ignore it.
void InventoryDialog::discardSelected(bool unloadSlot, int32_t bagCount) {
    kro::AudioManager::playAudio("au_Click");
    const std::shared_ptr<MaterialBase> mb = m_curSelectedMaterial;
    if (!mb) return;
    const ItemAttr* attr = ItemAttr::of(*mb);
    if (attr && attr->m_isUsed) {
        // The slot number is needed after takeOffWorn, so it is looked up while the weapon is
        // still worn. A value of -1 means there is no slot to unload.
        const int32_t slot = unloadSlot && dynamic_cast<Weapon*>(mb.get()) ? playerWeaponSlotOf(*mb) : -1;
        takeOffWorn(*mb);
        if (slot >= 0) unloadWeaponSlot(slot, isBag());
        playerMaterialManager::Intance().RemoveMaterial(*mb);
    } else if (isBag()) {
        PlayerData::m_bagData.removeMaterial(mb->m_idx, bagCount, false);
    } else {
        playerMaterialManager::Intance().RemoveMaterial(*mb);
    }
    m_curSelectedMaterial.reset();
    refreshAfterAction();
}
