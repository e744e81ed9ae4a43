// The story's hooks in the game controller: the tutorial's lessons and the end of scripted scenes.
#include "state/PlayerData.h"
#include "world/GameControl.h"

namespace {
constexpr int32_t kMoveLesson = 0;
}

void GameControl::checkTeachFinish() {
    if (PlayerData::isTeachComplete(kMoveLesson)) return;
    PlayerData::completeTeach(kMoveLesson);
    if (auto* view = m_gameView.get()) view->removeTeachPanel();
}

// What the end of a scripted scene moves on in the tutorial comes with the scripted scenes.
void GameControl::ActionCinemaFinished(ActionCinema* /*cinema*/) {}
