// The storehouse dialog's repair panel: its kits come from the store.
#include "state/playerMaterialManager.h"
#include "views/inventory/StoreHouse.h"

int32_t StoreHouse::repairKitCount(int32_t kit) const {
    return playerMaterialManager::Intance().getMaterialByMatrId(kit);
}

void StoreHouse::takeRepairKit(int32_t kit) { playerMaterialManager::Intance().RemoveMaterialByDataIdx(kit, 1); }

// The pages are rebuilt, so a kit used up leaves its page.
void StoreHouse::repairAttempted() {
    FillData();
    if (auto* list = m_listView.get()) list->reloadData();
    updateRoleAttribute();
}
