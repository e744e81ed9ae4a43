// The bag dialog's character panel.
#include "state/PlayerData.h"
#include "views/inventory/BagView.h"

namespace {
constexpr int32_t kTeammateLesson = 6;  // teachIdx_teammate
}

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
    if (!PlayerData::isTeachComplete(kTeammateLesson)) teammateTeach(0);
}
