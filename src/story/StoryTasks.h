// The story's tasks in the game controller: completing tasks with their tips, rewards, cinemas and the
// cascade of tasks that are then done as well; the hand-in and hand-out at a task giver; task checks. The
// controller's task methods forward here (GameControlFront.cpp); the HUD is reached through GameHud.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace kro::Common {
class TaskData;
}
class GameControl;
class TaskTrigger;
struct DistanceTriggerEvent;

class StoryTasks {
public:
    explicit StoryTasks(GameControl& gc) : m_gc(gc) {}

    // Completes a task: records it, queues its tip on the HUD with its rewards (and those of its children
    // whose targets are met), which the player takes in the pick-up dialog, announces a main task's next
    // one, shows its finished cinema, then completes whatever is done by itself now. A child pays with its
    // parent; a task completed already pays nothing again.
    void completeTask(int32_t taskIdx);
    // The same for several tasks in order, each with the rewards of all its children.
    void completeTask(const std::vector<int32_t>& taskIdxs);
    // At a task giver: hands in every task it receives that can be handed in, hands out the first of its
    // tasks not completed when it can, and shows the cinema of what happened (else its default one): at
    // once after a hand-in or with displyrightnow, else on the HUD's talk button.
    void executeTaskTrigger(TaskTrigger* trigger, bool displyrightnow);
    // Tells the task listeners ("TaskChanged" with -1); called by name after every map switch.
    void refreshTask();

    // The tutorial's last task (112): receiving it shows the HUD's bag button and the current map's
    // "arrow"; completing it hides the HUD and starts the passage to the ship cinematic (loadStartCinme).
    void showWayToTheBoat();
    void startShipPassage();

    // The "DistanceEvent" kinds of task givers (3) and task checks (13).
    void taskTriggerEvent(const DistanceTriggerEvent& e);
    void taskCheckEvent(const DistanceTriggerEvent& e);

private:
    // The tip of a completed task with its rewards, a main task's next one, its finished cinema.
    void announceCompletion(const kro::Common::TaskData& task, std::map<int32_t, int32_t> rewards);

    GameControl& m_gc;
};
