#include "views/hud/HudLessonPanel.h"

#include "data/Global.h"
#include "engine/scene/Engine.h"
#include "state/PlayerData.h"
#include "views/hud/GameView.h"
#include "views/hud/HudWidgets.h"

namespace {
constexpr int32_t kChangeMapLesson = 8;
}

// The lesson's overlay comes with the tutorial's guide.
void HudLessonPanel::showChangemapTeach() {}

// The attack lesson's page comes with the tutorial's guide.
void HudLessonPanel::showAtkTeach() {}

void HudLessonPanel::changeMapTeachEnd() {
    if (!kro::Global::m_isInTeach || PlayerData::isTeachComplete(kChangeMapLesson) || !mTeachPanel) return;
    PlayerData::completeTeach(kChangeMapLesson);
    removeTeachPanel();
}

void HudLessonPanel::setTeachPanel(engine::GameObject* overlay) { mTeachPanel.reset(overlay); }

void HudLessonPanel::removeTeachPanel() {
    if (auto* panel = mTeachPanel.get()) m_hud.engine().destroy(panel);
    mTeachPanel.reset();
}
