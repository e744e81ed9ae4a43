// The bag dialog's character panel.
#include "views/inventory/BagView.h"

void BagView::updateRoleAttribute() {
    if (m_isRole)
        updatePlayerIns();
    else
        updatePlayerIns_TeamMate();
}

void BagView::updatePlayerIns() { showPlayerPanel(); }

// The teammate lesson that starts here comes with the bag's lessons.
void BagView::updatePlayerIns_TeamMate() { showTeammatePanel(); }
