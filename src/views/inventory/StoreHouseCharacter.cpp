// The storehouse dialog's character panel.
#include "views/inventory/StoreHouse.h"

// The player's and the teammate's panels come with the character panel.
void StoreHouse::updateRoleAttribute() {}
