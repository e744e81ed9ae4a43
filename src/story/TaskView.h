// The task journal (kind ui_view_dialg_taskView, template "Prefabs/view/taskView"): the main task, the
// active side tasks and the completed tasks in three sections, the detail of the task tapped (name,
// description, targets with their progress, rewards), and the choice of the side task to follow, which the
// HUD's tracker and the maps' markers show. Opened by the HUD's task button, which sets m_flushUI before
// the first frame; the view stack owns it until keyExit.
//
// Built once on its first frame from the player's task state; the only change it makes is the followed
// side task (PlayerData::m_curFocusNormalTaskIdx). The side and the completed sections fold: a closed
// section hides its cells, and the scroll content's height follows the open sections (each cell counts
// its height and 12). Every button plays "au_Click".
//
// The template's nodes: the main section holds "ItemList/mainCell" (a text and a button); the side and
// completed sections have their title (with "btn_spread/Image", the arrow) as child 0 and the cells after
// it, made from the cell templates (a text and a button; a side cell also "btnTrade"). The target area
// m_targetBg holds kill lines (texts), "target" (m_NoKillSlot, the item slots: m_tarSlotPwn's first four
// children with "icon", "num" and "des") and the caption "Text"; the reward area holds "reward0" with four
// slots three levels down, each with "icon" and "num".
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "framework/BaseUI.h"
#include "framework/Callback.h"

class TaskView : public kro::UI::BaseUI {
public:
    static constexpr float kCellGap = 12;  // added to each cell's height in a section's height

    engine::Ref<engine::GameObject> m_mainTaskView;
    engine::Ref<engine::GameObject> m_normalTaskView;
    engine::Ref<engine::GameObject> m_completeTaskView;
    engine::Ref<engine::GameObject> m_content;
    engine::TemplateRef m_normalCell;
    engine::TemplateRef m_completeCell;
    engine::Ref<engine::GameObject> m_selectImg;
    engine::Ref<engine::GameObject> m_tradeImg;
    engine::Ref<engine::GameObject> m_detailBg;
    engine::Ref<engine::GameObject> m_rewardBg;
    engine::Ref<engine::GameObject> m_targetBg;
    engine::Ref<engine::GameObject> m_NoKillSlot;
    std::optional<kro::Callback<>> m_flushUI;  // told when the followed side task changes
    engine::Ref<engine::GameObject> m_completeMask;
    bool m_isNormalShow = false;
    bool m_isCompleteShow = false;
    engine::Ref<engine::ui::Button> m_tradeBtn;
    engine::Ref<engine::GameObject> m_tradeCell;
    engine::Vec2 m_defaultContentSzie{417, 192};
    float m_normalTaskHeight = 0;
    float m_completeTaskHeight = 0;
    engine::Ref<engine::GameObject> m_tarSlotPwn;
    int32_t m_curselectedTaskIdx = -1;

    TaskView();
    void start() override;

    void flushTaskView();
    void createNormalTaskList();
    void createCompleteTaskList();
    void showNormalTask();
    void disNormalTask();
    void showCompleteTask();
    void disCompleteTask();
    // A section's title button: folds or unfolds the section (the side one when trs is it).
    void sprateTitle(engine::GameObject* trs);
    // Marks the cell as the followed one; the HUD is told.
    void changeTrade(engine::GameObject* cell);
    // The detail's follow button: the task shown becomes the followed one.
    void keyTradeInDetail();
    void showDetail(int32_t taskIdx, engine::GameObject* cell, bool complete);
    void showDetail(int32_t /*idx*/) {}
    void hideDetail();
    void keyExit();

private:
    void fold(engine::GameObject* section, bool open);
    void showTargets(int32_t taskIdx);
    void showRewards(int32_t taskIdx);
    engine::GameObject* newCell(const engine::TemplateRef& tmpl, engine::GameObject* section, int32_t taskIdx);
    // The section's cells, title left out.
    static std::vector<engine::GameObject*> cells(engine::GameObject* section);
};
