// The HUD's task tracker ("Canvas/task_panel"): the main task and the focused side task with up to four
// target lines and their blocks' arrows, and the tips ("Canvas/task_tip") that slide in when a task is
// received or completed: one at a time for 3.5 s or until tapped; a tip with a reward stays until the
// pick-up dialog closes. A part of GameView, which forwards the game's calls.
#pragma once

#include <cstdint>
#include <deque>

#include "data/TaskTipData.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
class GameView;
struct HudWidgets;

class HudTaskTracker {
public:
    HudTaskTracker(GameView& hud, const HudWidgets& widgets) : m_hud(hud), m_w(widgets) {}

    void answer();
    // Rebuilds the panel: the main task and the focused side task with their target lines.
    void setTaskText();
    // The four target lines under txtparent of a kill task, of a collect task.
    void showKillTask(engine::GameObject* txtparent, int32_t taskid);
    void showMainTaskText(engine::GameObject* txtparent, int32_t taskid);
    // The arrows of the main and the side block (target: the arrow's object).
    void keyMainTaskOpenFlag(engine::GameObject* target);
    void keyNormalTaskOpenFlag(engine::GameObject* target);
    // Show a block's target lines; false, changing nothing, when its first line is empty.
    bool setMainTaskDataOpenState(engine::GameObject* block);
    bool setNormalTaskDataOpenState(engine::GameObject* block);
    void setMainTaskDataCloseState(engine::GameObject* block);
    void setNormalTaskDataCloseState(engine::GameObject* block) { setMainTaskDataCloseState(block); }
    // Queues a tip (a completed task, or with flashStartMissionView a received one).
    void addTaskTipData(kro::Common::TaskTipData ctd);
    void flashStartMissionView(int32_t idx, float delay);
    void flashTaskTipView();
    void showCompleteTaskReward();
    void keyTaskTip();
    // The task journal, except on the boat and the tutorial maps.
    void keyTaskView();
    // The tips waiting, the shown one first.
    const std::deque<kro::Common::TaskTipData>& tips() const { return m_taskTip; }

private:
    // The target lines of a task's kind under txtparent; empty lines for other kinds.
    void showTaskTargets(engine::GameObject* txtparent, int32_t taskid);
    engine::GameObject* taskPanel();
    // Parks the tip panel above the canvas and shows the next tip.
    void parkTaskTip();

    GameView& m_hud;
    const HudWidgets& m_w;
    engine::Ref<engine::GameObject> m_taskPanelRoot;  // "task_panel", found on first use
    std::deque<kro::Common::TaskTipData> m_taskTip;   // the tips waiting, the shown one first
    bool m_taskTipShown = false;                      // the first tip is in view until its 3.5 s or a tap end it
};
