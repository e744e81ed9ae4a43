// The story's hooks in the game controller: the tutorial's lessons, talk cinemas, tasks and the end of
// scripted scenes.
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

// The talk cinema dialog comes with the talk cinemas.
void GameControl::showCinema(int32_t /*cinemaIdx*/) {}

// Completing a task (its rewards, the next task) comes with the task rules.
void GameControl::completeTask(int32_t /*taskIdx*/) {}

void GameControl::completeTask(const std::vector<int32_t>& taskIdxs) {
    for (int32_t task : taskIdxs) completeTask(task);
}

// Leaving a talk or task trigger takes its talk off the HUD; what entering offers comes with the
// triggers themselves.
void GameControl::cinemaTriggerEvent(const DistanceTriggerEvent& e) {
    if (e.active) return;
    if (GameView* view = m_gameView.get()) view->disCinemaBtn();
}

void GameControl::taskTriggerEvent(const DistanceTriggerEvent& e) {
    if (e.active) return;
    if (GameView* view = m_gameView.get()) view->disCinemaBtn();
}

// Scripted scenes and task checks come with their triggers.
void GameControl::actionCinemaEvent(const DistanceTriggerEvent& /*e*/) {}

void GameControl::taskCheckEvent(const DistanceTriggerEvent& /*e*/) {}
