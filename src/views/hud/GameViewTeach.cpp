// The HUD's part of the lessons: the change-map lesson.
#include "data/Global.h"
#include "state/PlayerData.h"
#include "views/hud/GameView.h"

namespace {
constexpr int32_t kChangeMapLesson = 8;
}

// The lesson's overlay comes with the tutorial's guide.
void GameView::showChangemapTeach() {}

void GameView::changeMapTeachEnd() {
    if (!kro::Global::m_isInTeach || PlayerData::isTeachComplete(kChangeMapLesson) || !mTeachPanel) return;
    PlayerData::completeTeach(kChangeMapLesson);
    removeTeachPanel();
}
