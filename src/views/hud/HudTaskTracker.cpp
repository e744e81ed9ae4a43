/*
 * Writes the task panel from the player state and the task tables, and plays queued tips one after
 * another. A refresh in setTaskText settles which side task has the focus, then hands each block
 * to the line writer that fits its task's data; the arrow taps later show or hide those lines
 * without rewriting them. A tip goes from addTaskTipData to flashTaskTipView, which slides it in
 * and starts the timer, then to showCompleteTaskReward, which takes it off the queue, and to
 * parkTaskTip, which puts the panel back and starts the next one. The queue and m_taskTipShown tie
 * these steps together.
 */
#include "views/hud/HudTaskTracker.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/TextKey.h"
#include "data/taskTypeData.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "framework/CustomText.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "story/TaskView.h"
#include "views/hud/GameView.h"
#include "views/hud/HudWidgets.h"
#include "world/GameControl.h"
#include "world/PickUpDialog.h"

using kro::Common::GameData;

namespace {

constexpr int32_t kTargetLines = 4;
constexpr int32_t kUnlistedItem = 285;  // never shown as a target line
constexpr float kTipSlide = 150;        // units the tip panel comes down into view
constexpr float kTipSeconds = 3.5f;

const char* kLineNames[kTargetLines] = {"targettxt1", "targettxt2", "targettxt3", "targettxt4"};

engine::ui::Text* line(engine::GameObject* parent, int32_t i) {
    engine::GameObject* o = parent ? parent->find(kLineNames[i]) : nullptr;
    return o ? o->getComponent<engine::ui::Text>() : nullptr;
}

// Overwrites the whole local position, so x becomes 1 and z becomes 0 whatever they were.
void setY(engine::GameObject* o, float y) {
    if (o) o->transform().setLocalPosition({1, y, 0});
}

// The arrow's sprite is the sole record of whether a block is open. An arrow without an image or
// sprite counts as open, so its first tap closes the block.
bool isOpenArrow(const engine::GameObject* arrow) {
    const auto* image = arrow ? arrow->getComponent<engine::ui::Image>() : nullptr;
    return !(image && image->sprite() && image->sprite()->path() == GameView::kTaskClosed);
}

void setArrow(engine::GameObject* arrow, bool open) {
    if (auto* image = arrow ? arrow->getComponent<engine::ui::Image>() : nullptr)
        image->setSprite(engine::Sprite::load(open ? GameView::kTaskOpen : GameView::kTaskClosed));
}

// With have 2 and need 5 the line ends in "(2/5)" in the first colour; at 5 of 5 it takes the
// second. The count isn't capped, so 7 of 5 shows as "(7/5)".
std::string targetLine(const std::string& name, int32_t have, int32_t need) {
    return std::string(have < need ? "<color=#2386BF> " : "<color=#61D70C> ") + name + "(" + std::to_string(have) +
           "/" + std::to_string(need) + ")</color>";
}

// Empties the four lines under txtparent, then writes lines 0..3 from the first four entries; an entry
// for which lineOf answers false keeps its line empty.
template <typename LineOf>
void fillTargetLines(engine::GameObject* txtparent, size_t entries, LineOf lineOf) {
    // Clearing first keeps a shorter list from leaving lines of the previous task behind.
    for (int32_t i = 0; i < kTargetLines; ++i)
        if (auto* t = line(txtparent, i)) t->setText("");
    for (size_t i = 0; i < entries && i < static_cast<size_t>(kTargetLines); ++i) {
        std::string text;
        if (auto* t = line(txtparent, static_cast<int32_t>(i)); t && lineOf(i, text)) t->setText(text);
    }
}

}  // namespace

void HudTaskTracker::answer() {
    m_hud.onMessage("keyMainTaskOpenFlag", [this](const engine::Value& v) {
        keyMainTaskOpenFlag(engine::valueAs<engine::Ref<engine::GameObject>>(v).get());
    });
    m_hud.onMessage("keyNormalTaskOpenFlag", [this](const engine::Value& v) {
        keyNormalTaskOpenFlag(engine::valueAs<engine::Ref<engine::GameObject>>(v).get());
    });
    m_hud.onMessage("keyTaskTip", [this] { keyTaskTip(); });
    m_hud.onMessage("keyTaskView", [this] { keyTaskView(); });
    // This name must stay the same as the one given to invoke and cancelInvoke below, or the timer
    // no longer ends the tip.
    m_hud.onMessage("showCompleteTaskReward", [this] { showCompleteTaskReward(); });
}

engine::GameObject* HudTaskTracker::taskPanel() {
    // A failed search isn't remembered: the next call searches again, and until one succeeds the
    // callers get null.
    if (!m_taskPanelRoot)
        if (engine::Transform* t = kro::UI::BaseUI::Find(&m_hud.transform(), "task_panel", true))
            m_taskPanelRoot.reset(&t->gameObject());
    return m_taskPanelRoot.get();
}

// The class of the task's data picks the writer. An unknown task or one without data takes the
// last branch, where zero entries just clear the lines.
void HudTaskTracker::showTaskTargets(engine::GameObject* txtparent, int32_t taskid) {
    const auto* task = GameData::taskOf(taskid);
    const kro::Common::taskTypeData* data = task ? task->m_data.get() : nullptr;
    if (dynamic_cast<const kro::Common::taskKillData*>(data))
        showKillTask(txtparent, taskid);
    else if (dynamic_cast<const kro::Common::taskCollectData*>(data))
        showMainTaskText(txtparent, taskid);
    else
        fillTargetLines(txtparent, 0, [](size_t, std::string&) { return false; });
}

void HudTaskTracker::setTaskText() {
    engine::GameObject* panel = taskPanel();
    if (!m_w.m_mianTaskText) engine::log::warn("m_mianTaskText is null");
    if (GameData::m_taskData.empty()) engine::log::warn("GameData.m_taskData is null");
    const int32_t main = PlayerData::getCurMainTask();
    if (auto* text = m_w.m_mianTaskText.get()) {
        // The caption and its target lines share a parent, so the block is reached through the
        // caption.
        engine::GameObject* block = text->gameObject().parent();
        if (main < 0) {
            text->setText("");
        } else {
            text->setText(GameData::getMsgByTaskStr(main, "m_targetDescrib"));
            showTaskTargets(block, main);
        }
    }
    GameView::showChild(panel, "bg1/icon", main >= 0);

    // A focused side task that has been completed gives way to the first running one.
    int32_t& focus = PlayerData::m_curFocusNormalTaskIdx;
    // The focus is a reference into PlayerData, so the choice made here is stored there. When no
    // unfinished task is running it keeps its old value, -1 or a completed task, and the test
    // further down rejects both.
    if (focus == -1 || PlayerData::isTaskComplete(focus)) {
        const auto& running = PlayerData::getCurNormalTask();
        auto next =
            std::find_if(running.begin(), running.end(), [](int32_t id) { return !PlayerData::isTaskComplete(id); });
        if (next != running.end()) focus = *next;
    }

    auto* text = m_w.m_childTaskText.get();
    engine::GameObject* block = text ? text->gameObject().parent() : nullptr;
    if (focus >= 0 && !PlayerData::isTaskComplete(focus)) {
        for (const char* part : {"bg2/icon", "childTask", "bg2"}) GameView::showChild(panel, part, true);
        setArrow(panel ? panel->find("childTask/arrow") : nullptr, true);
        if (block) block->setActive(true);
        if (text) text->setText(GameData::getMsgByTaskStr(focus, "m_targetDescrib") + "\n");
        showTaskTargets(block, focus);
        return;
    }
    if (text) text->setText("");
    if (block) block->setActive(false);
    GameView::showChild(panel, "bg2", false);
    GameView::showChild(panel, "bg2/icon", false);
}

void HudTaskTracker::showKillTask(engine::GameObject* txtparent, int32_t taskid) {
    const auto* task = GameData::taskOf(taskid);
    const auto* kill = task ? dynamic_cast<const kro::Common::taskKillData*>(task->m_data.get()) : nullptr;
    // A missing task, other data or a missing list gives 0 entries, so the lambda, which
    // dereferences both pointers, doesn't run then.
    const size_t entries = kill && kill->m_killMonster ? kill->m_killMonster->size() : 0;
    fillTargetLines(txtparent, entries, [kill, taskid](size_t i, std::string& text) {
        const std::string& monster = (*kill->m_killMonster)[i];
        // Names and counts are parallel lists. With three monsters and two counts, the third line
        // stays empty and a warning is logged.
        if (!kill->m_killNum || i >= kill->m_killNum->size()) {
            engine::log::warn("task {}: no kill count for {}", taskid, monster);
            return false;
        }
        const int32_t have = PlayerData::getActiveTaskFinishNum(kill->m_taskId, monster);
        text = targetLine(GameData::getMsgBykeyStr(monster), have, (*kill->m_killNum)[i]);
        return true;
    });
}

void HudTaskTracker::showMainTaskText(engine::GameObject* txtparent, int32_t taskid) {
    const auto* task = GameData::taskOf(taskid);
    const auto* collect = task ? dynamic_cast<const kro::Common::taskCollectData*>(task->m_data.get()) : nullptr;
    const size_t entries = collect && collect->m_materialIdx ? collect->m_materialIdx->size() : 0;
    auto* gc = GameControl::s_Instance();
    const bool atHome = gc && gc->isInHome();
    fillTargetLines(txtparent, entries, [collect, taskid, atHome](size_t i, std::string& text) {
        const int32_t id = (*collect->m_materialIdx)[i];
        // Tested before the lookup, so this item is left out without a warning.
        if (id == kUnlistedItem) return false;
        auto item = GameData::m_materialData.find(id);
        if (item == GameData::m_materialData.end() || !collect->m_materialNum || i >= collect->m_materialNum->size()) {
            engine::log::warn("task {}: item {} has no definition or no count", taskid, id);
            return false;
        }
        // At home the count comes from the material manager, elsewhere from the bag. Without a
        // GameControl the player counts as away from home.
        const int32_t have = atHome ? playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(id)
                                    : PlayerData::m_bagData.numOfMaterial(id);
        text = targetLine(item->second->m_Name, have, (*collect->m_materialNum)[i]);
        return true;
    });
}

bool HudTaskTracker::setMainTaskDataOpenState(engine::GameObject* block) {
    // The first line's text stands for the whole block, so the lines must have been written before
    // a block is opened.
    const auto* first = line(block, 0);
    if (!first || first->text().empty()) return false;
    for (const char* name : kLineNames) GameView::showChild(block, name, true);
    return true;
}

bool HudTaskTracker::setNormalTaskDataOpenState(engine::GameObject* block) {
    if (!setMainTaskDataOpenState(block)) return false;
    engine::GameObject* panel = taskPanel();
    engine::GameObject* child = panel ? panel->find("childTask") : nullptr;
    engine::GameObject* bg2 = panel ? panel->find("bg2") : nullptr;
    setY(child, -32.5f);
    setY(bg2, -46.7f);
    GameView::showChild(panel, "bg2", true);
    GameView::showChild(panel, "bg2/icon", true);
    engine::GameObject* bg1 = panel ? panel->find("bg1") : nullptr;
    // With the main block's background hidden, the side block moves up into the free space:
    // childTask goes from -32.5 to 63.1, which is 95.6 units higher. A hidden parent of bg1 counts
    // as hidden too.
    if (!(bg1 && bg1->activeInHierarchy())) {
        setY(child, 63.1f);
        setY(bg2, 50);
    }
    return true;
}

void HudTaskTracker::setMainTaskDataCloseState(engine::GameObject* block) {
    for (const char* name : kLineNames) GameView::showChild(block, name, false);
}

void HudTaskTracker::keyMainTaskOpenFlag(engine::GameObject* target) {
    taskPanel();
    // The arrow's parent is the block, and the block's parent holds bg1, bg2 and childTask.
    engine::GameObject* block = target ? target->parent() : nullptr;
    engine::GameObject* siblings = block ? block->parent() : nullptr;
    if (!block) return;
    const bool open = !isOpenArrow(target);
    setArrow(target, open);
    if (open)
        setMainTaskDataOpenState(block);
    else
        setMainTaskDataCloseState(block);
    GameView::showChild(siblings, "bg1", open);
    // The side block follows the main one: down to make room when it opens, up when it closes.
    setY(siblings ? siblings->find("childTask") : nullptr, open ? -32.5f : 63.1f);
    setY(siblings ? siblings->find("bg2") : nullptr, open ? -46.7f : 56.3f);
    GameView::showChild(block, "Text", open);
}

void HudTaskTracker::keyNormalTaskOpenFlag(engine::GameObject* target) {
    taskPanel();
    engine::GameObject* block = target ? target->parent() : nullptr;
    if (!block) return;
    const bool open = !isOpenArrow(target);
    setArrow(target, open);
    if (open)
        setNormalTaskDataOpenState(block);
    else
        setNormalTaskDataCloseState(block);
    // Opening may already have shown bg2; this also covers a block whose first line is empty, for
    // which the open call changed nothing.
    GameView::showChild(block->parent(), "bg2", open);
    GameView::showChild(block, "Text", open);
}

void HudTaskTracker::addTaskTipData(kro::Common::TaskTipData ctd) {
    m_taskTip.push_back(std::move(ctd));
    // Does nothing while another tip is in view; the new one then waits until parkTaskTip asks
    // again.
    flashTaskTipView();
}

void HudTaskTracker::flashStartMissionView(int32_t idx, float /*delay*/) {
    kro::Common::TaskTipData tip;
    tip.m_isComplete = false;
    tip.m_taskId = idx;
    addTaskTipData(std::move(tip));
}

void HudTaskTracker::flashTaskTipView() {
    if (m_taskTip.empty() || !m_hud.m_Canvas || !m_hud.m_Canvas->gameObject().activeSelf()) return;
    engine::GameObject* title = m_w.m_missionFlashText.get();
    engine::GameObject* tip = title ? title->parent() : nullptr;
    engine::GameObject* head = m_w.m_headicon.get();
    if (!tip || !head || m_taskTipShown || engine::tween::isTweening(*tip)) return;
    // After a tip with a reward is taken off the queue, m_taskTipShown is already false while the
    // panel is still in view. This height test then holds the next tip back until the panel is
    // parked.
    if (tip->transform().position().y <= head->transform().position().y) return;  // already in view
    m_taskTipShown = true;
    // The move is relative, so it must start from the parked position. With a canvas 720 high and
    // a tip 100 high, the panel parks at 360 + 50 = 410 and comes to rest at 260.
    engine::tween::localMoveY(*tip, tip->transform().localPosition().y - kTipSlide, 0.5f);
    // The time runs from the start of the slide, so the tip rests in view for about 3 s.
    m_hud.invoke("showCompleteTaskReward", kTipSeconds);
    const kro::Common::TaskTipData& first = m_taskTip.front();
    if (auto* caption = title->getComponent<kro::UI::CustomText>())
        caption->flushTextKey(first.m_isComplete ? TextKey::key_missionComplete : TextKey::key_missionReceived);
    if (auto* name = GameView::child<engine::ui::Text>(title, "Text"))
        name->setText(GameData::getMsgByTaskStr(first.m_taskId, "m_name"));
    GameView::showChild(title, "Text_describ", !first.m_reward.empty());
}

// Ends the tip in view; nothing while none is (a second tap, or a tap with no tip waiting).
void HudTaskTracker::showCompleteTaskReward() {
    if (!m_taskTipShown || m_taskTip.empty()) return;
    m_taskTipShown = false;
    // After a tap the timer is still pending; left running, it could end the next tip too early.
    m_hud.cancelInvoke("showCompleteTaskReward");
    // Moved out before pop_front destroys the element, because the reward and the task id are
    // needed below.
    const kro::Common::TaskTipData first = std::move(m_taskTip.front());
    m_taskTip.pop_front();
    if (first.m_reward.empty()) {
        parkTaskTip();
        return;
    }
    PickUpDialog* reward = PickUpDialog::open();
    if (!reward) {
        engine::log::error("task {}: the pick-up dialog did not open for its reward", first.m_taskId);
        // Parking is needed here as well, or the panel would stay in view and block the tips
        // behind it.
        parkTaskTip();
        return;
    }
    // The tip stays in view until the reward has been picked.
    reward->askBeforeClosing();
    // The listener holds a Ref and checks it, since the HUD may be gone by the time the dialog
    // closes.
    engine::Ref<GameView> owner(&m_hud);
    reward->addCloseListener([owner](const PickUpDialog::Goods&) {
        if (auto* view = owner.get()) view->m_tasks.parkTaskTip();
    });
    reward->setPickItem(first.m_reward, false);
}

void HudTaskTracker::parkTaskTip() {
    engine::GameObject* title = m_w.m_missionFlashText.get();
    engine::GameObject* tip = title ? title->parent() : nullptr;
    if (tip && m_hud.m_Canvas) {
        // A tap can come during the slide; a tween still running would pull the panel away from
        // its parked place.
        engine::tween::kill(*tip);
        const float canvasHeight = engine::ui::RectTransform::of(m_hud.m_Canvas->gameObject()).size().y;
        const float tipHeight = engine::ui::RectTransform::of(*tip).size().y;
        tip->transform().setLocalPosition({tip->transform().localPosition().x, canvasHeight / 2 + tipHeight / 2, 0});
    }
    // Starts the next waiting tip at once; with an empty queue the chain ends here.
    flashTaskTipView();
}

void HudTaskTracker::keyTaskTip() {
    kro::AudioManager::playAudio("au_Click");
    showCompleteTaskReward();
}

void HudTaskTracker::keyTaskView() {
    if (GameView::onBoatOrTutorialMap()) return;
    kro::AudioManager::playAudio("au_Click");
    // The cast gives null when no TaskView was opened, and then no callback is set.
    if (auto* journal =
            dynamic_cast<TaskView*>(kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_taskView, nullptr)))
        journal->m_flushUI = kro::Callback<>(&m_hud, &GameView::setTaskText);
}
