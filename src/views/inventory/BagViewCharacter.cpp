// The bag dialog's character panel.
#include "state/PlayerData.h"
#include "views/inventory/BagView.h"

namespace {}

void BagView::updateRoleAttribute() {
    if (m_isRole)
        updatePlayerIns();
    else
        updatePlayerIns_TeamMate();
}

void BagView::updatePlayerIns() { showPlayerPanel(); }

// Each refresh of the teammate's panel opens the teammate lesson, or ends it when it runs.
void BagView::updatePlayerIns_TeamMate() {
    showTeammatePanel();
    if (!PlayerData::isTeachComplete(kro::teachIdx_teammate)) teammateTeach(0);
}
