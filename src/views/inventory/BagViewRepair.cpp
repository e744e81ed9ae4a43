// The bag dialog's repair panel: its kits come from the bag.
#include "state/PlayerData.h"
#include "views/inventory/BagView.h"

int32_t BagView::repairKitCount(int32_t kit) const { return PlayerData::m_bagData.numOfMaterial(kit); }

void BagView::takeRepairKit(int32_t kit) { PlayerData::m_bagData.removeMateriaByData(kit, 1); }

void BagView::repairAttempted() {
    reloadData();
    updateRoleAttribute();
}
