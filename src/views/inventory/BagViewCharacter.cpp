// The bag dialog's character panel.
#include "views/inventory/BagView.h"

// The player's and the teammate's panels come with the character panel.
void BagView::updateRoleAttribute() {}
