#include "views/inventory/InventoryDialog.h"

#include "framework/AudioManager.h"
#include "views/inventory/ItemDetailPopup.h"

InventoryDialog::InventoryDialog(BulletSelectPanel::Copy copy) : m_bullets(copy, *this, *this) {
    onMessage("keyExit", [this] { keyExit(); });
    onMessage("keyExitDetail", [this] { keyExitDetail(); });
    onMessage("keyUse", [this] { keyUse(); });
    onMessage("keyEquipMaterial", [this] { keyEquipMaterial(); });
    onMessage("keyUnEquip", [this] { keyUnEquip(); });
    onMessage("keyRemoveMaterial", [this] { keyRemoveMaterial(); });
    onMessage("showResetPancel", [this] { showResetPancel(); });
    onMessage("keyChangeBullet", [this](const engine::Value& v) { keyChangeBullet(engine::valueAs<int32_t>(v, -1)); });
    onMessage("keyDisBulletSelectPanel", [this] { keyDisBulletSelectPanel(); });
    onRoutine("excuteTeachRepair", [this] { return excuteTeachRepair(); });
}

void InventoryDialog::keyExitDetail() {
    kro::AudioManager::playAudio("au_Click");
    if (auto* o = m_detailPanel.get()) o->setActive(false);
    if (auto* o = detailWeapon()) o->setActive(false);
}

void InventoryDialog::showItem(const std::shared_ptr<MaterialBase>& mb, bool unscaled) {
    const TeammateData* mate = teammate();
    const bool teammatesWeapon = !m_isRole && mate && mb->m_idx == mate->getCurUsedWeaponIdx();
    m_curSelectedMaterial = mb;
    ItemDetailPopup::open(m_detailPanel.get(), detailWeapon(), teammatesWeapon, *mb, !m_isRole, unscaled);
}

void InventoryDialog::startRepairLessonFor(const MaterialBase& mb) {
    if (!ItemDetailPopup::startsRepairLesson(mb)) return;
    isExeuatTeach = true;
    startRoutine("excuteTeachRepair");
}

void InventoryDialog::showBlocks() {
    if (auto* o = m_equipRoot.get()) o->setActive(m_isRole);
    if (auto* o = m_teamEquipRoot.get()) o->setActive(!m_isRole);
}
