// The task editor: the authoring screen of the task table. It runs in an editor scene of its own
// ("Prefabs/view/EditTaskView", opened by the program's --editor task; no part of the game opens it and it
// never stands on the view stack), on the content folder the program was given.
//
// At start-up it reads the content folder's task table (StreamingAssets/data/td.dt) into the process-wide
// table GameData::m_taskData and lists it: main tasks with their child tasks under them. A task opens in
// the form; the form makes a new main or child task too. Save checks every field of the form first (each
// number, the parallel lists, the item, cinema and monster ids, the next task, the rewards) and only then
// changes the table, so a refused save changes nothing and leaves the form open with what was typed.
// Deleting a task deletes its children with it; the tasks that named a deleted task as their next one
// are told no more, and the author is told so and which cinemas and templates still name it. Export
// writes the table through the game's own encoder into td.dt and its readable source
// (tools/tasktable/tasks.json beside the content folder), each through a temporary file renamed over the
// old one. Leaving the editor reads the table again from the file, so edits not exported are dropped.
//
// A missing table file opens as an empty table; a table that cannot be read whole is not edited: the list
// stays empty and export refuses, so a damaged file is never written over. Ids are never given out twice
// while the editor is open (m_maxIdx only grows). Every refusal is logged at error level and shown as a
// toast on the editor's canvas (editors/EditorWidgets.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/MessageTable.h"
#include "data/TaskData.h"
#include "editors/EditTaskTexts.h"
#include "editors/TaskReferences.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "framework/BaseUI.h"

class EditTaskView : public kro::UI::BaseUI {
public:
    using TaskData = kro::Common::TaskData;

    // --- widgets --------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> m_scrollContent;  // the list's rows
    // A listed task: texts "id", "Text", buttons "Button" (open), "addchild", "btn_delt", the arrow
    // "TextFlag"; the row itself is a button that shows and hides the child rows.
    engine::TemplateRef m_TaskCell;
    engine::TemplateRef m_TaskChildCell;             // a child task: text "Text", buttons "Button", "btn_delt"
    engine::Ref<engine::GameObject> m_addTaskPanel;  // the form
    engine::Ref<engine::GameObject> m_taskKillData, m_taskCollectData, m_taskPowerData;  // target sub-panels
    engine::Ref<engine::ui::InputField> m_nameInput, m_desInput;
    engine::Ref<engine::ui::Dropdown> m_typeDropdown;  // option = kind + 1
    engine::Ref<engine::ui::InputField> m_tipsUIMap, m_tipsInMap, m_mapName, m_reward, m_rewardnum;
    engine::Ref<engine::ui::InputField> m_killdataMonster, m_killdataNum, m_collectData, m_collectDataNum;
    engine::Ref<engine::ui::InputField> m_PowerDataNum;
    engine::Ref<engine::ui::Dropdown> m_nexttask;  // option = position in m_taskNameIdx
    engine::Ref<engine::ui::InputField> m_targetDescrib, m_finishCinemaIdx;
    engine::Ref<engine::ui::Toggle> m_ToggleMianTask;

    // --- state ----------------------------------------------------------------------------------------
    TaskData* m_curTask = nullptr;     // the task the form shows; null while a new task is being made
    TaskData* m_patentTask = nullptr;  // the parent of the child task being made
    int32_t m_maxIdx = -1;             // the highest id seen or given out since the editor opened
    bool m_isaddTask = false;          // the form makes a new task
    std::map<engine::GameObject*, std::vector<engine::Ref<engine::GameObject>>> cells;  // child rows by row
    std::vector<std::string> m_taskName;  // the next-task dropdown's tasks: names
    std::vector<int32_t> m_taskNameIdx;   // and ids, position by position ("None", -1 first)

    EditTaskView();
    void start() override;

    // The file the table was read from and is exported to, and its readable source.
    const std::filesystem::path& tableFile() const { return file_; }
    const std::filesystem::path& sourceFile() const { return source_; }
    // The task of the table with that id; null when there is none.
    static TaskData* taskById(int32_t id);

    // --- the list (EditTaskView.cpp) ------------------------------------------------------------------
    void updateScrollView();
    void childTaskVisiable(engine::GameObject& row);
    void keyAddMainTask();
    void keyAddChildTask(int32_t parent);
    void DelteTask(int32_t id);
    void keyCancel();
    bool keyExport();
    void keyExit();

    // --- the form (EditTaskForm.cpp) ------------------------------------------------------------------
    void keyTaskDetail(int32_t id);
    void onDropValueChanged();
    void clearPanel();
    bool keySave();

private:
    // The record the form describes for the task of that id, or the refusal of its first bad field.
    struct FormRead {
        std::optional<TaskData> task;
        std::string refusal;
    };
    FormRead readForm(int32_t id) const;
    bool formShown() const;
    void showForm(bool shown);
    // Reads the table file into GameData::m_taskData; false when it is there but cannot be read whole.
    bool readTable();
    // The item, cinema and monster ids the save checks against, from the content folder.
    void readIds();
    void removeRows();
    engine::GameObject* makeRow(const engine::TemplateRef& cell, const std::string& name);

    std::vector<engine::Ref<engine::GameObject>> rows_;  // every row of the list, in order
    std::filesystem::path file_, source_;
    bool readWhole_ = false;
    std::set<int32_t> items_;  // item definition ids; empty when the content has no item file
    // The cinema ids of each cinema file that was read, by its name.
    std::vector<std::pair<std::string, std::set<int32_t>>> cinemas_;
    kro::Common::MessageTable monsters_;        // monster name keys; empty when none were read
    std::optional<TaskReferences> references_;  // read on the first deletion
};
