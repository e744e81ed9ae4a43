// The bag dialog's item actions: equip, unequip, use and discard, from the item detail popup.
#include "views/inventory/BagView.h"

// The actions come with the item actions.
void BagView::keyUse() {}

void BagView::keyEquipMaterial() {}

void BagView::keyUnEquip() {}

void BagView::keyRemoveMaterial() {}
