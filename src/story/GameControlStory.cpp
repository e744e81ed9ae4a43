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

// The talk cinema dialog comes with the talk cinemas; until then no cinema opens.
CinemaView* GameControl::showCinema(int32_t /*idx*/, std::optional<kro::Callback<int32_t>> /*end*/,
                                    std::optional<kro::Callback<int32_t, int32_t>> /*frame*/) {
    return nullptr;
}
