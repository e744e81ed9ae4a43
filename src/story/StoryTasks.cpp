/*
 * Completes story tasks and runs the meeting with a task giver. Completion starts in completeTask,
 * which records the task and sums its rewards, passes through announceCompletion for the tip and
 * the finished cinema, and returns to completeTask with the tasks PlayerData then reports as done.
 * executeTaskTrigger hands in along the same path, then looks for an offer and settles on one
 * cinema to show now or behind the talk button. Progress lives in PlayerData; the class keeps only
 * the controller, and the HUD and the map may both be absent.
 */
#include "story/StoryTasks.h"

#include <algorithm>

#include "actors/teammates/TeammateData.h"
#include "data/GameData.h"
#include "data/TaskTipData.h"
#include "engine/core/Log.h"
#include "state/PlayerData.h"
#include "state/TaskChangedEvent.h"
#include "story/TaskCheck.h"
#include "story/TaskTrigger.h"
#include "world/DistanceTriggerEvent.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/MapScript.h"

using kro::Common::GameData;
using kro::Common::TaskData;

namespace {

// Adds the task's rewards to the map; an item that two tasks reward comes with both counts.
void addRewards(std::map<int32_t, int32_t>& rewards, const TaskData& task) {
    for (auto [id, num] : task.getAllRewards()) rewards[id] += num;
}

}  // namespace

// A task that is completed already pays nothing again: a giver that repeats, or a cinema shown twice,
// must not hand out its rewards twice.
void StoryTasks::completeTask(int32_t taskIdx) {
    const TaskData* task = GameData::taskOf(taskIdx);
    if (!task || PlayerData::isTaskComplete(taskIdx)) return;
    PlayerData::setCompleteTask(taskIdx);
    // Returning here also skips the cascade below; the list overload goes on to its cascade after
    // a child.
    if (task->isChildTask()) return;  // a child pays with its parent
    std::map<int32_t, int32_t> rewards;
    addRewards(rewards, *task);
    for (int32_t childId : task->m_childTaskIdxs.value_or(std::vector<int32_t>{})) {
        const TaskData* child = GameData::taskOf(childId);
        if (!child) continue;
        // A collecting child is judged by whether its target is met now, other kinds by their
        // recorded completion.
        const bool paid = child->m_type == kro::taskTarget_Type_collectOrProduct
                              ? PlayerData::checkTaskComplete(childId)
                              : PlayerData::isTaskComplete(childId);
        if (paid) addRewards(rewards, *child);
    }
    announceCompletion(*task, std::move(rewards));
    std::vector<int32_t> more = PlayerData::checkTaskComplete();
    // The task just recorded must not start another round; an empty list ends the recursion.
    std::erase(more, taskIdx);
    if (!more.empty()) completeTask(more);
}

void StoryTasks::completeTask(const std::vector<int32_t>& taskIdxs) {
    if (taskIdxs.empty()) return;
    for (int32_t id : taskIdxs) {
        const TaskData* task = GameData::taskOf(id);
        if (!task || PlayerData::isTaskComplete(id)) continue;
        PlayerData::setCompleteTask(id);
        if (task->isChildTask()) continue;
        std::map<int32_t, int32_t> rewards;
        addRewards(rewards, *task);
        for (int32_t childId : task->m_childTaskIdxs.value_or(std::vector<int32_t>{}))
            if (const TaskData* child = GameData::taskOf(childId)) addRewards(rewards, *child);
        announceCompletion(*task, std::move(rewards));
    }
    std::vector<int32_t> more = PlayerData::checkTaskComplete();
    // Drops the ids of this round, so that only newly reported tasks go on: after {5, 6}, a report
    // of {6, 7} leaves {7}.
    std::erase_if(more, [&](int32_t id) { return std::find(taskIdxs.begin(), taskIdxs.end(), id) != taskIdxs.end(); });
    if (!more.empty()) completeTask(more);
}

void StoryTasks::announceCompletion(const TaskData& task, std::map<int32_t, int32_t> rewards) {
    GameHud* view = m_gc.hud();
    if (view) {
        kro::Common::TaskTipData tip;
        tip.m_isComplete = true;
        tip.m_taskId = task.m_Id;
        tip.m_reward = std::move(rewards);
        view->addTaskTipData(std::move(tip));
    } else if (!rewards.empty()) {
        engine::log::warn("task {} is completed with no HUD to hand out its rewards", task.m_Id);
    }
    // The next task is only announced here; it is not activated. An m_nextTask of -1 means there
    // is none.
    if (task.isMianTask()) {
        if (view && task.m_nextTask != -1) view->flashStartMissionView(task.m_nextTask, 0);
        if (view) view->setTaskText();
    }
    if (task.m_finishedCinemaIdx != -1) m_gc.showCinema(task.m_finishedCinemaIdx);
}

void StoryTasks::executeTaskTrigger(TaskTrigger* trigger, bool displyrightnow) {
    GameHud* view = m_gc.hud();
    if (view) view->disCinemaBtn();
    if (!trigger) return;
    int32_t cinema = -1;
    bool handedInCinemaShown = false;
    bool atOnce = displyrightnow;
    auto* mate = trigger->gameObject().getComponent<TeammateData>();
    // When several tasks are handed in, the last one decides cinema and handedInCinemaShown: after
    // one with cinema 40 and one with -1, the default cinema is used.
    for (size_t i = 0; i < trigger->m_receivedTaskId.size(); ++i) {
        const int32_t id = trigger->m_receivedTaskId[i];
        if (!PlayerData::checkTaskCanDeliver(id)) continue;
        completeTask(id);
        if (mate) mate->addLikabilityLevel();
        if (const TaskData* task = GameData::taskOf(id)) {
            cinema = task->m_finishedCinemaIdx;
            // completing the task has shown its cinema already; asking again would be refused
            handedInCinemaShown = cinema != -1;
        }
        // m_influenceObj runs parallel to m_receivedTaskId, but may be shorter or hold empty
        // references.
        if (i < trigger->m_influenceObj.size())
            if (engine::GameObject* o = trigger->m_influenceObj[i].get()) o->setActive(true);
        atOnce = true;
    }
    // Runs after the hand-in, so a task completed above already counts as a prerequisite. Only the
    // first uncompleted offer is considered: with 10 completed and 11 blocked, 12 is not tried.
    auto offer = std::find_if(trigger->m_taskDatas.begin(), trigger->m_taskDatas.end(),
                              [](const TaskTriggerData& d) { return !PlayerData::isTaskComplete(d.m_taskId); });
    if (offer != trigger->m_taskDatas.end() && offer->cantrigger()) {
        // The offer's cinema replaces the hand-in's, which completeTask has already asked for. An
        // offer with -1 falls through to the default below.
        cinema = offer->m_cinemaId;
        handedInCinemaShown = false;
        PlayerData::setTask(false, offer->m_taskId);
        if (view) {
            view->flashStartMissionView(offer->m_taskId, 0);
            view->setTaskText();  // the tracker shows the task received at once
        }
    }
    std::optional<kro::Callback<int32_t, int32_t>> onFrame;
    if (cinema == -1) {
        cinema = trigger->m_defaultCinemaId;
        // Only the default cinema reports its frames to the teammate; cinemas of tasks go without
        // this listener.
        if (mate) onFrame.emplace(mate, &TeammateData::OnFrameChoose);
    }
    if (cinema == -1 || handedInCinemaShown) return;
    if (atOnce) {
        m_gc.showCinema(cinema, std::nullopt, onFrame);
    } else if (view) {
        // The click comes later, when the controller may be gone, so the listener holds a
        // reference and checks it.
        engine::Ref<GameControl> gc(&m_gc);
        view->addCinemaClickListener([gc, cinema, onFrame] {
            if (auto* control = gc.get()) control->showCinema(cinema, std::nullopt, onFrame);
        });
    }
}

void StoryTasks::refreshTask() { TaskChangedEvent{}.send(); }

void StoryTasks::showWayToTheBoat() {
    if (GameHud* view = m_gc.hud()) view->setUINodeEnable("btn_bag", true);
    if (MapScript* map = m_gc.mapScript())
        if (engine::GameObject* arrow = map->gameObject().find("arrow")) arrow->setActive(true);
}

void StoryTasks::startShipPassage() {
    if (GameHud* view = m_gc.hud()) view->hideControlWidget();
    m_gc.loadStartCinme();
}

// Arriving at a task giver hands in and out (the cinema waits for the talk button unless a task was handed
// in); leaving takes its talk off the HUD.
void StoryTasks::taskTriggerEvent(const DistanceTriggerEvent& e) {
    // An event without a giver is harmless: executeTaskTrigger then only clears the talk button.
    if (e.active) {
        executeTaskTrigger(e.taskTrigger, false);
        return;
    }
    if (GameHud* view = m_gc.hud()) view->disCinemaBtn();
}

void StoryTasks::taskCheckEvent(const DistanceTriggerEvent& e) {
    // TaskCheck sends its event as active on leaving too, so both directions arrive here.
    if (e.active && e.taskCheck) e.taskCheck->apply();
}
