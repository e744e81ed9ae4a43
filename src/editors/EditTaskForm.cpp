// The task editor's form: a task shown in it, the target sub-panel of its kind, and the save check.
#include <algorithm>
#include <set>

#include "data/GameData.h"
#include "data/GameLoaderReader.h"
#include "editors/EditTaskView.h"
#include "editors/EditorWidgets.h"
#include "engine/core/Log.h"

using engine::ui::InputField;
using kro::Common::GameData;
using kro::Common::TaskData;

namespace {

std::string textOf(const engine::Ref<InputField>& f) { return f ? f->text() : std::string(); }

// An unset input is skipped, so a layout that lacks some fields can still use the rest of the
// form.
void show(const engine::Ref<InputField>& f, std::string text) {
    if (InputField* field = f.get()) field->setText(std::move(text));
}

// A list the task does not have shows as an empty field, which `numbersOf` can read back as an
// empty list.
template <class T>
std::string shownList(const std::optional<std::vector<T>>& list) {
    return list ? editor::joined(*list) : std::string();
}

// Both kinds share one panel and one data type. Showing a task, switching panels and saving all
// ask here, so they agree on which fields count.
bool isKill(int32_t kind) {
    return kind == kro::taskTarget_Type_kill || kind == kro::taskTarget_Type_killMonsterToSomeOne;
}
bool isCollect(int32_t kind) {
    return kind == kro::taskTarget_Type_collectOrProduct || kind == kro::taskTarget_Type_sendGoodsToSomeOne;
}

// A refusal naming the field: "Rewards: not a whole number: "x"".
struct Refused {
    // The whole message for the author. It is thrown by the checks and caught inside `readForm`,
    // which hands it on as a plain result.
    std::string text;
};
// Joins the parts without a separator, because the texts used as `what` bring their own colon:
// Rewards with `countsDiffer` gives "Rewards: the counts do not match the entries".
Refused refusal(TaskText field, TaskText what, const std::string& detail = {}) {
    return {taskText(field) + taskText(what) + detail};
}

// The numbers of a list field; an empty field is an empty list when `emptyIsNone`, else a bad piece.
std::vector<int32_t> numbersOf(const std::string& text, TaskText field, bool emptyIsNone) {
    if (text.empty() && emptyIsNone) return {};
    std::string bad;
    // When a piece cannot be read, no list comes back and `bad` holds the piece that the refusal
    // quotes.
    auto n = editor::numbers(text, bad);
    if (!n) throw refusal(field, TaskText::notInteger, "\"" + bad + "\"");
    return *n;
}

// Entries and counts are parallel lists, the count at a position belonging to the entry at the
// same position. Two rewards with one count give 2 != 1 and are refused under the count field's
// name.
void sameLength(size_t entries, size_t counts, TaskText countField) {
    if (entries != counts) throw refusal(countField, TaskText::countsDiffer);
}
// Zero is refused as well as negatives. An empty list passes, so a task without rewards is
// accepted.
void allPositive(const std::vector<int32_t>& counts, TaskText field) {
    if (std::any_of(counts.begin(), counts.end(), [](int32_t n) { return n <= 0; }))
        throw refusal(field, TaskText::countNotPositive);
}

}  // namespace

// Fills the form from a stored task. Setting `m_curTask` is what makes a later `keySave` overwrite
// this task instead of adding one; an unknown id leaves the form untouched.
void EditTaskView::keyTaskDetail(int32_t id) {
    TaskData* task = taskById(id);
    if (!task) return;
    showForm(true);
    m_isaddTask = false;
    m_curTask = task;
    show(m_nameInput, task->m_name.value_or(""));
    show(m_desInput, task->m_describ.value_or(""));
    // Option 0 is "None", so options sit one above the kinds: kind -1 selects option 0 and kind 0
    // selects option 1. The reading side subtracts the 1 again.
    if (auto* kind = m_typeDropdown.get()) kind->setValue(static_cast<int32_t>(task->m_type) + 1);
    show(m_tipsUIMap, task->m_tipForUIMap.value_or(""));
    show(m_tipsInMap, task->m_tipPosInMap.value_or(""));
    show(m_mapName, task->m_mapName.value_or(""));
    show(m_targetDescrib, task->m_targetDescrib.value_or(""));
    show(m_finishCinemaIdx, std::to_string(task->m_finishedCinemaIdx));
    // Counts mean nothing without rewards, so a task with an empty reward list shows both fields
    // empty.
    const bool rewards = task->m_rewardIdxs && !task->m_rewardIdxs->empty();
    show(m_reward, rewards ? shownList(task->m_rewardIdxs) : std::string());
    show(m_rewardnum, rewards ? shownList(task->m_rewardNums) : std::string());
    if (auto* toggle = m_ToggleMianTask.get()) toggle->setIsOnWithoutNotify(task->m_isMianTask);
    if (auto* next = m_nexttask.get()) {
        // A position in `m_taskNameIdx` is also the position in the dropdown, since
        // `updateScrollView` builds both together. Its first entry is -1, so a task without a next
        // one selects position 0.
        const auto at = std::find(m_taskNameIdx.begin(), m_taskNameIdx.end(), task->m_nextTask);
        // A next task the table does not hold shows as no choice, which the save refuses.
        if (at == m_taskNameIdx.end())
            next->clearSelection();
        else
            next->setValue(static_cast<int32_t>(at - m_taskNameIdx.begin()));
    }
    // The data's real type has to fit the kind. If it is absent or of another type, the cast gives
    // null and the kind's fields show empty, or 0 for power.
    const kro::Common::taskTypeData* data = task->m_data.get();
    const auto kind = static_cast<int32_t>(task->m_type);
    if (isKill(kind)) {
        const auto* kill = dynamic_cast<const kro::Common::taskKillData*>(data);
        show(m_killdataMonster, kill ? shownList(kill->m_killMonster) : std::string());
        show(m_killdataNum, kill ? shownList(kill->m_killNum) : std::string());
    } else if (isCollect(kind)) {
        const auto* collect = dynamic_cast<const kro::Common::taskCollectData*>(data);
        show(m_collectData, collect ? shownList(collect->m_materialIdx) : std::string());
        show(m_collectDataNum, collect ? shownList(collect->m_materialNum) : std::string());
    } else if (kind == kro::taskTarget_Type_addpower) {
        const auto* power = dynamic_cast<const kro::Common::taskPowerData*>(data);
        show(m_PowerDataNum, std::to_string(power ? power->m_targetPower : 0));
    }
    // Sets the panels directly, without relying on `setValue` to report a change.
    onDropValueChanged();
}

// Shows the sub-panel that fits the dropdown and hides the others. "None" or a missing dropdown
// gives kind -1, for which no panel is shown.
void EditTaskView::onDropValueChanged() {
    const int32_t kind = m_typeDropdown ? m_typeDropdown->value() - 1 : -1;
    const auto set = [](const engine::Ref<engine::GameObject>& panel, bool on) {
        if (engine::GameObject* o = panel.get()) o->setActive(on);
    };
    set(m_taskKillData, kind >= 0 && isKill(kind));
    set(m_taskCollectData, kind >= 0 && isCollect(kind));
    set(m_taskPowerData, kind == kro::taskTarget_Type_addpower);
}

void EditTaskView::clearPanel() {
    for (auto* f : {&m_nameInput, &m_desInput, &m_tipsUIMap, &m_tipsInMap, &m_mapName, &m_reward, &m_rewardnum,
                    &m_killdataMonster, &m_killdataNum, &m_collectData, &m_collectDataNum, &m_PowerDataNum})
        show(*f, "");
    // Position 0 is "None" in both dropdowns: kind -1 in the first, next task -1 in the second.
    if (auto* kind = m_typeDropdown.get()) kind->setValue(0);
    if (auto* next = m_nexttask.get()) next->setValue(0);
    // -1 stands for no cinema: `readForm` accepts it without looking it up.
    show(m_finishCinemaIdx, "-1");
}

// Builds the task from the fields and checks it on the way, without touching the table. The first
// failed check ends the read, so the result holds either a complete task or the text of one
// refusal.
EditTaskView::FormRead EditTaskView::readForm(int32_t id) const {
    TaskData t = m_curTask ? *m_curTask : TaskData{};
    t.m_Id = id;
    // A new task starts without a parent; `keySave` links it afterwards if it is added below
    // another task.
    if (!m_curTask) t.m_parentIdx = -1;
    try {
        t.m_name = textOf(m_nameInput);
        t.m_describ = textOf(m_desInput);
        const int32_t kind = m_typeDropdown ? m_typeDropdown->value() - 1 : -1;
        // Limits the value to -1 up to the last kind before the cast, so an odd dropdown position
        // cannot become an unknown kind.
        t.m_type = static_cast<kro::taskTarget_Type>(std::clamp(kind, -1, kro::taskTarget_Type_max - 1));
        t.m_tipForUIMap = textOf(m_tipsUIMap);
        t.m_tipPosInMap = textOf(m_tipsInMap);
        t.m_mapName = textOf(m_mapName);
        t.m_targetDescrib = textOf(m_targetDescrib);
        t.m_isMianTask = m_ToggleMianTask && m_ToggleMianTask->isOn();

        const std::string cinemaText = textOf(m_finishCinemaIdx);
        const auto cinema = editor::number(cinemaText);
        if (!cinema) throw refusal(TaskText::fieldCinema, TaskText::notInteger, "\"" + cinemaText + "\"");
        // The id must exist in each cinema file that was read: one found in cinema.xml but not in
        // cinema_en.xml is refused, naming the latter. If neither file was read, the loop has
        // nothing to check and a number passes.
        if (*cinema != -1)
            for (const auto& [file, ids] : cinemas_)
                if (!ids.contains(*cinema))
                    throw refusal(TaskText::fieldCinema, TaskText::noSuchCinema,
                                  std::to_string(*cinema) + " (" + file + ")");
        t.m_finishedCinemaIdx = *cinema;

        const std::string rewardCounts = textOf(m_rewardnum);
        auto rewards = numbersOf(textOf(m_reward), TaskText::fieldRewards, true);
        // Tested before the lengths are compared, so forgotten counts get their own message
        // instead of a mismatch such as 2 against 0.
        if (!rewards.empty() && rewardCounts.empty()) {
            engine::log::error("rewardnum is null");
            throw Refused{taskText(TaskText::rewardCountsMissing)};
        }
        auto counts = numbersOf(rewardCounts, TaskText::fieldRewardCounts, true);
        sameLength(rewards.size(), counts.size(), TaskText::fieldRewardCounts);
        // An empty `items_` means no item ids were loaded; the check is then skipped, as otherwise
        // every reward would be refused.
        for (int32_t item : rewards)
            if (!items_.empty() && !items_.contains(item))
                throw refusal(TaskText::fieldRewards, TaskText::noSuchItem, std::to_string(item));
        allPositive(counts, TaskText::fieldRewardCounts);
        t.m_rewardIdxs = std::move(rewards);
        t.m_rewardNums = std::move(counts);

        const int32_t position = m_nexttask ? m_nexttask->value() : 0;
        // At this point `t.m_nextTask` still holds the stored id, so the message can name the task
        // that the dropdown was unable to show.
        if (position < 0 || static_cast<size_t>(position) >= m_taskNameIdx.size())
            throw Refused{taskText(TaskText::noSuchNextTask) + std::to_string(t.m_nextTask)};
        const int32_t next = m_taskNameIdx[static_cast<size_t>(position)];
        if (next != -1 && !taskById(next)) throw Refused{taskText(TaskText::noSuchNextTask) + std::to_string(next)};
        // The dropdown lists every task, including the one being edited, so it can be picked as
        // its own successor.
        if (next != -1 && next == id) throw Refused{taskText(TaskText::ownNextTask)};
        t.m_nextTask = next;

        // Each branch makes a new data object. The copied task may still share the stored one, and
        // changing that in place would alter the table even if a later check refused the form.
        if (isKill(kind)) {
            auto target = std::make_shared<kro::Common::taskKillData>();
            std::vector<std::string> names;
            for (const std::string& piece : editor::pieces(textOf(m_killdataMonster))) {
                const std::string name(kro::Common::GameLoaderReader::trimmed(piece));
                if (name.empty()) throw Refused{taskText(TaskText::emptyMonster)};
                if (!monsters_.empty() && !monsters_.contains(name))
                    throw refusal(TaskText::fieldMonsters, TaskText::noSuchMonster, "\"" + name + "\"");
                // Compared after trimming, so the same name with extra spaces counts as a repeat.
                // The names keep their typed order because the kill counts are matched by
                // position.
                if (std::find(names.begin(), names.end(), name) != names.end())
                    throw refusal(TaskText::fieldMonsters, TaskText::monsterTwice, "\"" + name + "\"");
                names.push_back(name);
            }
            auto killed = numbersOf(textOf(m_killdataNum), TaskText::fieldKillCounts, false);
            sameLength(names.size(), killed.size(), TaskText::fieldKillCounts);
            allPositive(killed, TaskText::fieldKillCounts);
            target->m_killMonster = std::move(names);
            target->m_killNum = std::move(killed);
            t.m_data = target;
        } else if (isCollect(kind)) {
            auto target = std::make_shared<kro::Common::taskCollectData>();
            auto goods = numbersOf(textOf(m_collectData), TaskText::fieldItems, false);
            for (int32_t item : goods)
                if (!items_.empty() && !items_.contains(item))
                    throw refusal(TaskText::fieldItems, TaskText::noSuchItem, std::to_string(item));
            auto many = numbersOf(textOf(m_collectDataNum), TaskText::fieldItemCounts, false);
            sameLength(goods.size(), many.size(), TaskText::fieldItemCounts);
            allPositive(many, TaskText::fieldItemCounts);
            target->m_materialIdx = std::move(goods);
            target->m_materialNum = std::move(many);
            t.m_data = target;
        } else if (kind == kro::taskTarget_Type_addpower) {
            auto target = std::make_shared<kro::Common::taskPowerData>();
            const std::string power = textOf(m_PowerDataNum);
            // An empty field means 0; `clearPanel` leaves it empty for a new task.
            const auto n = power.empty() ? std::optional<int32_t>(0) : editor::number(power);
            if (!n) throw refusal(TaskText::fieldPower, TaskText::notInteger, "\"" + power + "\"");
            target->m_targetPower = *n;
            t.m_data = target;
        } else {
            // Kinds without a sub-panel carry no data, so changing a kill task to such a kind
            // drops its old monsters and counts.
            t.m_data = nullptr;
        }
        // Any data present here was created just above, so writing the id does not reach the
        // object held by the table.
        if (t.m_data) t.m_data->m_taskId = id;
    } catch (const Refused& r) {
        return {std::nullopt, r.text};
    }
    return {std::move(t), {}};
}

// Returns true only once the task is in the table. After a refusal the form stays open with its
// text and the pointers stay set, so the author can correct it and save again.
bool EditTaskView::keySave() {
    if (!formShown()) return false;
    const bool adding = m_curTask == nullptr;
    // A new id is one above the highest seen. `m_maxIdx` moves up only after the read succeeds, so
    // a refused save uses up no id, and deletions do not lower it: after deleting task 12 as the
    // highest, the next one is 13.
    const int32_t id = adding ? m_maxIdx + 1 : m_curTask->m_Id;
    FormRead read = readForm(id);
    if (!read.task) {
        editor::refuse(*this, read.refusal);
        return false;
    }
    showForm(false);
    if (adding) {
        m_maxIdx = id;
        auto [at, added] = GameData::m_taskData.try_emplace(id, std::move(*read.task));
        // The link is kept on both sides, the parent's id in the child and the child's id in the
        // parent's list. `m_patentTask` is used after the insertion, so the table must not move
        // its entries when it grows.
        if (added && m_patentTask) {
            TaskData& task = at->second;
            if (!m_patentTask->m_childTaskIdxs) m_patentTask->m_childTaskIdxs.emplace();
            task.m_parentIdx = m_patentTask->m_Id;
            // Overrides the toggle: a task below another is not a main task.
            task.m_isMianTask = false;
            m_patentTask->m_childTaskIdxs->push_back(id);
        }
    } else {
        // In place: its id, parent link and children stay (they came with the copy the form read into).
        *m_curTask = std::move(*read.task);
    }
    engine::log::info("task {} saved", id);
    m_curTask = nullptr;
    m_patentTask = nullptr;
    m_isaddTask = false;
    // Rebuilds the rows and the next-task choices, so a new or renamed task appears in both.
    updateScrollView();
    return true;
}
