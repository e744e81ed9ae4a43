// The task editor's list, deletions, export and exit.
#include "editors/EditTaskView.h"

#include <algorithm>
#include <functional>

#include "data/CinemaXml.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "data/TaskTable.h"
#include "editors/EditorWidgets.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "framework/LayerTypes.h"

using engine::GameObject;
using kro::Common::GameData;
using kro::Common::TaskData;

// Ties each member to the name by which it can be filled from outside. Such a string is separate
// from the C++ name, so renaming a member does not require, or by itself justify, changing its
// string.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<EditTaskView>("EditTaskView")
        .field("m_scrollContent", &EditTaskView::m_scrollContent)
        .field("m_TaskCell", &EditTaskView::m_TaskCell)
        .field("m_TaskChildCell", &EditTaskView::m_TaskChildCell)
        .field("m_addTaskPanel", &EditTaskView::m_addTaskPanel)
        .field("m_taskKillData", &EditTaskView::m_taskKillData)
        .field("m_taskCollectData", &EditTaskView::m_taskCollectData)
        .field("m_taskPowerData", &EditTaskView::m_taskPowerData)
        .field("m_nameInput", &EditTaskView::m_nameInput)
        .field("m_desInput", &EditTaskView::m_desInput)
        .field("m_typeDropdown", &EditTaskView::m_typeDropdown)
        .field("m_tipsUIMap", &EditTaskView::m_tipsUIMap)
        .field("m_tipsInMap", &EditTaskView::m_tipsInMap)
        .field("m_mapName", &EditTaskView::m_mapName)
        .field("m_reward", &EditTaskView::m_reward)
        .field("m_rewardnum", &EditTaskView::m_rewardnum)
        .field("m_killdataMonster", &EditTaskView::m_killdataMonster)
        .field("m_killdataNum", &EditTaskView::m_killdataNum)
        .field("m_collectData", &EditTaskView::m_collectData)
        .field("m_collectDataNum", &EditTaskView::m_collectDataNum)
        .field("m_PowerDataNum", &EditTaskView::m_PowerDataNum)
        .field("m_nexttask", &EditTaskView::m_nexttask)
        .field("m_targetDescrib", &EditTaskView::m_targetDescrib)
        .field("m_finishCinemaIdx", &EditTaskView::m_finishCinemaIdx)
        .field("m_ToggleMianTask", &EditTaskView::m_ToggleMianTask);
});

namespace {

// Puts the separator before each id but the first: 4 and 7 give "4, 7", and an empty list gives an
// empty text.
std::string idList(const std::vector<int32_t>& ids) {
    std::string out;
    for (int32_t id : ids) out += (out.empty() ? "" : ", ") + std::to_string(id);
    return out;
}

}  // namespace

// Connects message names to methods. The results of `keySave` and `keyExport` are dropped here
// because both report their refusals to the author themselves.
EditTaskView::EditTaskView() {
    onMessage("keyAddMainTask", [this] { keyAddMainTask(); });
    onMessage("keySave", [this] { keySave(); });
    onMessage("keyCancel", [this] { keyCancel(); });
    onMessage("keyExport", [this] { keyExport(); });
    onMessage("keyExit", [this] { keyExit(); });
}

// Loads the table and the known ids before building the list and dropdowns from them. A table that
// was not read whole does not stop the editor; it is remembered in `readWhole_`, which blocks the
// export.
void EditTaskView::start() {
    BaseUI::start();
    const std::filesystem::path& root = engine().resources().root();
    file_ = root / "StreamingAssets/data/td.dt";
    // The checkout's content folder is assets/, with the source in tools/ beside it.
    const std::filesystem::path content = root.has_filename() ? root : root.parent_path();
    // A root with a trailing slash has no last name, and its `parent_path` only drops the slash.
    // So proj/assets and proj/assets/ both lead to proj/tools/tasktable/tasks.json.
    source_ = content.parent_path() / "tools/tasktable/tasks.json";
    readWhole_ = readTable();
    if (!readWhole_) editor::refuse(*this, taskText(TaskText::notReadWhole));
    readIds();
    if (auto* kind = m_typeDropdown.get()) {
        std::vector<std::string> kinds;
        // The order is a contract: the form takes the option position minus 1 as the target kind.
        // A new kind needs its option at the matching place.
        for (TaskText t : {TaskText::none, TaskText::kindKill, TaskText::kindCollect, TaskText::kindDeliver,
                           TaskText::kindGoTo, TaskText::kindTalk, TaskText::kindKillFor, TaskText::kindPower})
            kinds.push_back(taskText(t));
        kind->setOptions(std::move(kinds));
        kind->setValue(0);
        // The listener holds a `Ref` and tests it, so a change reported after the view is gone
        // does nothing. It is added after the first `setValue`, which therefore does not reach it.
        engine::Ref<EditTaskView> owner(this);
        kind->onValueChanged().add([owner](int32_t) {
            if (EditTaskView* v = owner.get()) v->onDropValueChanged();
        });
    }
    showForm(false);
    updateScrollView();
    std::string names;
    for (const auto& [id, task] : GameData::m_taskData) names += task.m_name.value_or("");
    engine::log::info("{}", names);
}

// Replaces the table with the file's content, clearing it first so that no earlier edits remain. A
// missing file counts as success, so the first export can create it; a failed read or decode
// returns false, which keeps an incomplete table from being exported over the file.
bool EditTaskView::readTable() {
    auto& table = GameData::m_taskData;
    table.clear();
    const engine::files::FileRead read = engine::files::readFile(file_);
    if (read.status == engine::files::FileRead::Status::missing) {
        engine::log::info("{}: no task table yet; an export writes it", file_.string());
        return true;
    }
    if (read.status == engine::files::FileRead::Status::failed) {
        engine::log::error("{}: the task table cannot be read ({})", file_.string(), read.error);
        return false;
    }
    return kro::Common::TaskTable::decode(read.bytes, table, file_.string());
}

// Collects the ids that the save check compares against. The item and cinema records are
// discarded; only their ids are kept.
void EditTaskView::readIds() {
    std::map<int32_t, std::shared_ptr<kro::Common::MaterialData>> items;
    kro::Common::GameLoader::ParserMaterials(items,
                                             kro::Global::isChinese() ? "xmlData/materials" : "xmlData/materials_en");
    for (const auto& [id, item] : items) items_.insert(id);
    const std::filesystem::path& root = engine().resources().root();
    for (const char* name : {"xmlData/cinema_en.xml", "xmlData/cinema.xml"}) {
        std::vector<kro::Common::CinemaData> cinemas;
        auto text = engine::files::readText(root / name);
        // A cinema file that is missing or cannot be parsed is left out, so `readForm` does not
        // demand ids from it. Each file keeps its own set because an id must be present in both
        // languages.
        if (!text || !kro::Common::CinemaXml::read(*text, name, cinemas)) continue;
        std::set<int32_t> ids;
        for (const auto& c : cinemas) ids.insert(c.m_Idx);
        cinemas_.emplace_back(name, std::move(ids));
    }
    kro::Common::MessageTable names;
    kro::Common::GameLoader::ParserMsg(names, "xmlData/msg2", kro::Global::m_curLanguage);
    // The keys of the message table serve as the known monster names; `readForm` looks a typed
    // name up among them.
    monsters_ = std::move(names);
    // Each check is skipped on its own: with only the cinemas missing, items and monsters are
    // still checked.
    if (items_.empty() || cinemas_.empty() || monsters_.empty())
        engine::log::warn("the content folder lacks items, cinemas or names: a save does not check those ids");
}

// Points straight into the table, so the result is valid only while that entry exists. Null means
// the id is unknown, which callers have to expect.
TaskData* EditTaskView::taskById(int32_t id) {
    auto it = GameData::m_taskData.find(id);
    return it == GameData::m_taskData.end() ? nullptr : &it->second;
}

// A missing panel counts as closed, so `keySave` then does nothing.
bool EditTaskView::formShown() const { return m_addTaskPanel && m_addTaskPanel->activeSelf(); }

void EditTaskView::showForm(bool shown) {
    if (GameObject* o = m_addTaskPanel.get()) o->setActive(shown);
}

// Returns null if the list or the template is missing. Each row made is noted in `rows_`, which is
// how `removeRows` finds it again.
GameObject* EditTaskView::makeRow(const engine::TemplateRef& cell, const std::string& name) {
    GameObject* content = m_scrollContent.get();
    auto tmpl = cell.get();
    if (!content || !tmpl) return nullptr;
    GameObject* row = engine().instantiate(*tmpl, content);
    row->setActive(true);
    row->setName(name);
    rows_.emplace_back(row);
    return row;
}

// Discards rows newest first. `cells` is keyed by row pointers, so it must be emptied along with
// them; an old key could otherwise match a new row at the same address.
void EditTaskView::removeRows() {
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it)
        if (GameObject* o = it->get()) editor::discard(*o);
    rows_.clear();
    cells.clear();
}

// Rebuilds the rows and the next-task dropdown from the table, and has to run after a task is
// added, changed or deleted. `m_taskName` and `m_taskNameIdx` grow in step: tasks 3 and 8 give the
// ids -1, 3, 8, so position 2 means task 8.
void EditTaskView::updateScrollView() {
    m_taskName = {taskText(TaskText::none)};
    m_taskNameIdx = {-1};
    removeRows();
    engine::Ref<EditTaskView> owner(this);
    // Buttons carry the id rather than a task pointer, so a late press looks the task up again and
    // finds nothing if it was deleted.
    auto tap = [owner](void (EditTaskView::*action)(int32_t), int32_t id) {
        return [owner, action, id] {
            if (EditTaskView* v = owner.get()) (v->*action)(id);
        };
    };
    std::set<int32_t> listedAsChild;
    for (auto& [key, task] : GameData::m_taskData) {
        m_maxIdx = std::max(m_maxIdx, key);
        const std::string name = task.m_name.value_or("");
        m_taskName.push_back(std::to_string(key) + " " + name);
        m_taskNameIdx.push_back(key);
        // A task already shown below its parent gets no second row. The test comes after the
        // dropdown entries are added, so such a task can still be chosen as a next task.
        if (listedAsChild.contains(key)) continue;
        GameObject* row = makeRow(m_TaskCell, "task" + std::to_string(key));
        if (!row) continue;
        editor::setLabel(*row, "id", std::to_string(task.m_Id));
        editor::setLabel(*row, "Text", name);
        editor::onTap(*row, "Button", tap(&EditTaskView::keyTaskDetail, key));
        editor::onTap(*row, "addchild", tap(&EditTaskView::keyAddChildTask, key));
        editor::onTap(*row, "btn_delt", tap(&EditTaskView::DelteTask, key));
        if (!task.m_childTaskIdxs || task.m_childTaskIdxs->empty()) {
            // Without children there is nothing to unfold: the arrow is hidden and the row gets no
            // unfold handler.
            if (GameObject* flag = row->find("TextFlag")) flag->setActive(false);
            continue;
        }
        engine::Ref<GameObject> self(row);
        editor::onTap(*row, "", [owner, self] {
            if (EditTaskView* v = owner.get())
                if (GameObject* r = self.get()) v->childTaskVisiable(*r);
        });
        // Making child rows does not touch `cells`, so this reference stays valid through the
        // loop. If no child row can be made, the list stays empty and `childTaskVisiable` ignores
        // the tap.
        auto& childRows = cells[row];
        for (int32_t childId : *task.m_childTaskIdxs) {
            TaskData* child = taskById(childId);
            if (!child) {
                engine::log::error("task {} lists the child task {}, which the table does not hold", key, childId);
                continue;
            }
            listedAsChild.insert(childId);
            // Completes a link known only from the parent's list. This changes the table itself,
            // not just the display; a child that already names a parent keeps it.
            if (child->m_parentIdx == -1) {
                child->m_parentIdx = key;
                child->m_isMianTask = false;
            }
            m_maxIdx = std::max(m_maxIdx, child->m_Id);
            GameObject* childRow = makeRow(m_TaskChildCell, "child" + std::to_string(childId));
            if (!childRow) continue;
            editor::setLabel(*childRow, "Text", child->m_name.value_or(""));
            editor::onTap(*childRow, "Button", tap(&EditTaskView::keyTaskDetail, childId));
            editor::onTap(*childRow, "btn_delt", tap(&EditTaskView::DelteTask, childId));
            childRows.emplace_back(childRow);
        }
        // Child rows start out visible, so the arrow starts at 90, the angle `childTaskVisiable`
        // uses for unfolded.
        if (GameObject* flag = row->find("TextFlag")) flag->transform().setLocalRotation(90);
    }
    if (auto* next = m_nexttask.get()) {
        next->setOptions(m_taskName);
        next->setValue(0);
    }
}

// Flips each child row. They start visible and are flipped together, so the first one can stand
// for all when the arrow is turned.
void EditTaskView::childTaskVisiable(GameObject& row) {
    auto it = cells.find(&row);
    if (it == cells.end() || it->second.empty()) return;
    for (auto& child : it->second)
        if (GameObject* o = child.get()) o->setActive(!o->activeSelf());
    const GameObject* first = it->second.front().get();
    if (GameObject* flag = row.find("TextFlag"))
        flag->transform().setLocalRotation(first && first->activeSelf() ? 90.0f : -90.0f);
}

// Opens an empty form for a new task. A null `m_curTask` is what `keySave` takes as adding, and a
// null `m_patentTask` means no parent.
void EditTaskView::keyAddMainTask() {
    showForm(true);
    m_isaddTask = true;
    m_curTask = nullptr;
    m_patentTask = nullptr;
    clearPanel();
}

void EditTaskView::keyAddChildTask(int32_t parent) {
    TaskData* p = taskById(parent);
    if (!p) return;
    keyAddMainTask();
    // Set last, because `keyAddMainTask` resets the parent to null.
    m_patentTask = p;
}

// Deletes a task with everything below it. The ids are gathered first, then the remaining tasks
// are unlinked, the form is closed if it depends on a deleted task, and only then are the entries
// erased and the list rebuilt.
void EditTaskView::DelteTask(int32_t id) {
    if (!taskById(id)) return;
    // The task and every task below it, each once (a child list may loop back).
    std::vector<int32_t> doomed;
    std::set<int32_t> gone;
    // The failed insert into `gone` ends a loop in the child lists, and ids the table lacks are
    // passed over. Children are visited from last to first: task 1 with children 2 and 3 gives 1,
    // 3, 2.
    std::function<void(int32_t)> collect = [&](int32_t at) {
        const TaskData* t = taskById(at);
        if (!t || !gone.insert(at).second) return;
        doomed.push_back(at);
        if (t->m_childTaskIdxs)
            for (auto c = t->m_childTaskIdxs->rbegin(); c != t->m_childTaskIdxs->rend(); ++c) collect(*c);
    };
    collect(id);
    // The tasks that stay name none of them: not as a child, nor as their next task.
    std::vector<int32_t> nextCleared;
    auto& table = GameData::m_taskData;
    // Tasks about to be erased are skipped, so the message names only surviving tasks whose next
    // task was reset to -1.
    for (auto& [key, task] : table) {
        if (gone.contains(key)) continue;
        if (task.m_childTaskIdxs) std::erase_if(*task.m_childTaskIdxs, [&](int32_t c) { return gone.contains(c); });
        if (gone.contains(task.m_nextTask)) {
            task.m_nextTask = -1;
            nextCleared.push_back(key);
        }
    }
    // The scan runs at the first deletion and its result is kept for later ones, so opening the
    // editor does not pay for it.
    if (!references_) references_ = TaskReferences::scan(engine().resources().root());
    std::vector<std::string> places;
    // These places are only reported to the author, not changed. Each is followed by the deleted
    // id it names, in brackets.
    for (int32_t d : doomed)
        for (const std::string& place : references_->of(d)) places.push_back(place + " (" + std::to_string(d) + ")");
    // Must come before the erase, as it reads the ids through pointers into the table. It also
    // covers a new child whose intended parent is being deleted.
    if ((m_curTask && gone.contains(m_curTask->m_Id)) || (m_patentTask && gone.contains(m_patentTask->m_Id))) {
        keyCancel();
        editor::toast(*this, taskText(TaskText::taskGone));
    }
    for (int32_t d : doomed) table.erase(d);
    updateScrollView();

    std::string told = taskText(TaskText::deletedTasks) + idList(doomed);
    if (!nextCleared.empty()) told += taskText(TaskText::nextTaskCleared) + idList(nextCleared);
    if (!places.empty()) {
        told += taskText(TaskText::stillNamedBy);
        for (size_t i = 0; i < places.size(); ++i) told += (i ? ", " : "") + places[i];
    }
    // A deletion is logged as a warning only if it cleared a next task or left a mention
    // elsewhere.
    if (nextCleared.empty() && places.empty())
        engine::log::info("{}", told);
    else
        engine::log::warn("{}", told);
    editor::toast(*this, told);
}

// There is nothing to undo in the table, because field text reaches it only through `keySave`.
void EditTaskView::keyCancel() {
    showForm(false);
    m_curTask = nullptr;
    m_patentTask = nullptr;
    m_isaddTask = false;
}

// Writes the data file and then the source text from the same table. Both are encoded before
// either is written, so a table that cannot be encoded leaves both files alone.
bool EditTaskView::keyExport() {
    if (!readWhole_) {
        editor::refuse(*this, taskText(TaskText::notReadWhole));
        return false;
    }
    const auto& table = GameData::m_taskData;
    const auto bytes = kro::Common::TaskTable::encode(table);
    const auto source = kro::Common::TaskTable::writeSource(table);
    if (!bytes || !source) {
        editor::refuse(*this, taskText(TaskText::exportFailed) + taskText(TaskText::cannotEncode));
        return false;
    }
    if (!engine::files::ensureFolder(file_.parent_path()) || !engine::files::writeBytes(file_, *bytes)) {
        editor::refuse(*this, taskText(TaskText::exportFailed) + file_.string() + taskText(TaskText::leftAsItWas));
        return false;
    }
    // A missing tools folder is not a failure: the data file is already written, so the author is
    // told and the export still returns true.
    if (!engine::files::isFolder(source_.parent_path())) {
        engine::log::warn("{}: {}", source_.parent_path().string(), taskText(TaskText::sourceNotBeside));
        editor::toast(*this, taskText(TaskText::sourceNotBeside));
    } else if (!engine::files::writeText(source_, *source)) {
        // The data file has already been replaced at this point, so the message says which file is
        // new and which is old.
        editor::refuse(*this, taskText(TaskText::exportFailed) + file_.string() + taskText(TaskText::writtenBut) +
                                  source_.string() + taskText(TaskText::leftAsItWas));
        return false;
    }
    engine::log::info("{} tasks exported to {}", table.size(), file_.string());
    editor::toast(*this, taskText(TaskText::exported));
    return true;
}

void EditTaskView::keyExit() {
    // Edits that were not exported are dropped: the game's table is the file's again.
    readTable();
    engine::log::info("keyExit");
    engine().destroy(&gameObject());
    engine().quit();
}
