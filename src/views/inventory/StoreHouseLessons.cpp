// The lessons that run inside the storehouse dialog.
#include "views/inventory/StoreHouse.h"

// The repair lesson's steps come with the bag and storehouse lessons.
engine::Routine StoreHouse::excuteTeachRepair() { co_return; }
