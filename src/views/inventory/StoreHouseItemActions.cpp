// The storehouse dialog's item actions: equip, unequip, use and discard, from the item detail popup.
#include "views/inventory/StoreHouse.h"

// The actions come with the item actions.
void StoreHouse::keyUse() {}

void StoreHouse::keyEquipMaterial() {}

void StoreHouse::keyUnEquip() {}

void StoreHouse::keyRemoveMaterial() {}
