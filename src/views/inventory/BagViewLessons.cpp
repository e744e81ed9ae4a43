// The lessons that run inside the bag dialog.
#include "views/inventory/BagView.h"

// The repair lesson's steps come with the bag and storehouse lessons.
engine::Routine BagView::excuteTeachRepair() { co_return; }
