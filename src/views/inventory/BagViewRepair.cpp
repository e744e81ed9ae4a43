// The bag dialog's repair panel.
#include "views/inventory/BagView.h"

// The panel comes with the repair panel.
void BagView::showResetPancel() {}
