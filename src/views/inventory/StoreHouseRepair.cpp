// The storehouse dialog's repair panel.
#include "views/inventory/StoreHouse.h"

// The panel comes with the repair panel.
void StoreHouse::showResetPancel() {}
