/*
 * Builds the journal's cells from PlayerData once, in start; afterwards only the detail pane, the
 * folding and two markers change. flushTaskView fills the main cell and creates the side and
 * completed cells hidden, summing their heights so that fold can later add or take off exactly
 * that sum. A tapped cell goes to showDetail, which remembers the task and hands an active one on
 * to showTargets and showRewards. The follow buttons write PlayerData::m_curFocusNormalTaskIdx
 * first and then call changeTrade, which moves the marker and tells m_flushUI. Tap handlers hold
 * cells as Ref handles and test them before use.
 */
#include "story/TaskView.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "state/TaskChangedEvent.h"
#include "state/playerMaterialManager.h"
#include "story/ItemDesDialog.h"
#include "world/GameControl.h"

using kro::Common::GameData;
using kro::Common::TaskData;

// The strings are the keys the template's data uses, so they must stay in step with it when a
// member is renamed. State that arises at run time, such as the fold flags, the height sums and
// m_flushUI, is not bound here.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<TaskView>("TaskView")
        .field("m_mainTaskView", &TaskView::m_mainTaskView)
        .field("m_normalTaskView", &TaskView::m_normalTaskView)
        .field("m_completeTaskView", &TaskView::m_completeTaskView)
        .field("m_content", &TaskView::m_content)
        .field("m_normalCell", &TaskView::m_normalCell)
        .field("m_completeCell", &TaskView::m_completeCell)
        .field("m_selectImg", &TaskView::m_selectImg)
        .field("m_tradeImg", &TaskView::m_tradeImg)
        .field("m_detailBg", &TaskView::m_detailBg)
        .field("m_rewardBg", &TaskView::m_rewardBg)
        .field("m_targetBg", &TaskView::m_targetBg)
        .field("m_NoKillSlot", &TaskView::m_NoKillSlot)
        .field("m_completeMask", &TaskView::m_completeMask)
        .field("m_tradeBtn", &TaskView::m_tradeBtn)
        .field("m_tarSlotPwn", &TaskView::m_tarSlotPwn);
});

namespace {

// Caps the slot loops below: a task with five rewards shows the first four. A row with fewer
// children ends the loop earlier.
constexpr size_t kSlots = 4;  // item and reward slots

// The task's text in the player's language; a task whose texts are not in the message files yet (one just
// made in the task editor) shows the table's own.
std::string textOf(int32_t id, std::string_view field, std::optional<std::string> TaskData::*own) {
    // own points to a member of TaskData, so one helper serves both the name and the description.
    // An id that has neither a message nor a table entry gives an empty string.
    std::string text = GameData::getMsgByTaskStr(id, field);
    if (text.empty())
        if (const TaskData* t = GameData::taskOf(id)) text = (t->*own).value_or("");
    return text;
}

std::string nameOf(int32_t id) { return textOf(id, "m_name", &TaskData::m_name); }

// A null object, or one with no text in it or below it, is passed over, so callers can hand in the
// result of a lookup unchecked.
void setText(engine::GameObject* o, const std::string& text) {
    if (auto* t = o ? o->getComponentInChildren<engine::ui::Text>(true) : nullptr) t->setText(text);
}

void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

engine::GameObject* childOf(engine::GameObject* o, const char* path) { return o ? o->find(path) : nullptr; }

// The first child of the first child of the first child: where a slot row sits in its frame.
engine::GameObject* threeDown(engine::GameObject* o) {
    // The test of o in the loop condition ends the descent at the first missing level, and the
    // caller then gets null.
    for (int i = 0; i < 3 && o; ++i) o = o->child(0);
    return o;
}

// A button's one listener, the ones added before taken off.
template <typename F>
void onTap(engine::GameObject* o, F f) {
    auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
    if (!button) return;
    // Needed because the item slots are reused: showTargets binds them again for each task shown,
    // and without this a tap would also open the items of the tasks looked at before.
    button->onClick().removeAll();
    button->onClick().add(std::move(f));
}

// An item without a definition leaves the old sprite in place, which is why showRewards hides the
// icon in that case.
void setIcon(engine::GameObject* icon, int32_t itemId) {
    auto it = GameData::m_materialData.find(itemId);
    auto* image = icon ? icon->getComponent<engine::ui::Image>() : nullptr;
    if (image && it != GameData::m_materialData.end()) image->setSprite(engine::Sprite::load(it->second->m_icon));
}

float heightOf(engine::GameObject* o) { return o ? engine::ui::RectTransform::of(*o).size().y : 0; }

// Changes the height only. dy may be negative, which is how fold shrinks a section again.
void growBy(engine::GameObject* o, float dy) {
    if (!o) return;
    auto& rect = engine::ui::RectTransform::of(*o);
    rect.setSizeWithCurrentAnchors(1, rect.size().y + dy);
}

// How many of the item the player has where the task counts it: the home store at home, else the bag.
int32_t haveOf(int32_t itemId) {
    // Without a running GameControl the bag is counted.
    const GameControl* gc = GameControl::s_Instance();
    return gc && gc->isInHome() ? playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(itemId)
                                : PlayerData::m_bagData.numOfMaterial(itemId);
}

// The description a tapped item slot opens: task goods in the small layout, equipment, weapons and
// blueprints with their recipe.
void describeItem(int32_t itemId) {
    kro::AudioManager::playAudio("au_Click");
    auto it = GameData::m_materialData.find(itemId);
    if (it == GameData::m_materialData.end()) return;
    using kro::material_type;
    const material_type kind = it->second->m_type;
    const bool goods = kind == material_type::material_type_teshu;
    // The equipment test is a range over the enum's values, so it holds only while the equipment
    // kinds stay together between cap and shoes. A new kind placed between them would be shown
    // with a recipe too.
    const bool made =
        (kind >= material_type::material_type_equip_cap && kind <= material_type::material_type_equip_shoes) ||
        kind == material_type::material_type_wuqi || kind == material_type::material_type_tuzhi;
    if (ItemDesDialog* d = ItemDesDialog::open()) d->describe(itemId, goods, made && !goods);
}

}  // namespace

// These two handlers are reached by message name and not through onTap, so the strings must match
// what the sender uses.
TaskView::TaskView() {
    onMessage("keyExit", [this] { keyExit(); });
    onMessage("keyTradeInDetail", [this] { keyTradeInDetail(); });
}

void TaskView::start() {
    BaseUI::start();
    // The title buttons can be bound before any cell exists, because fold collects the cells at
    // the moment of the tap.
    for (engine::GameObject* section : {m_normalTaskView.get(), m_completeTaskView.get()}) {
        engine::GameObject* title = section ? section->child(0) : nullptr;
        engine::Ref<engine::GameObject> at(section);
        onTap(title ? title->find("btn_spread") : nullptr, [this, at] { sprateTitle(at.get()); });
    }
    flushTaskView();
    // Opens the side section so that the followed task is in view. This has to come after
    // flushTaskView: fold shows the cells that exist and grows by the height summed while they
    // were made, so an earlier call would mark the section open with its cells still hidden.
    if (PlayerData::m_curFocusNormalTaskIdx != -1) {
        showNormalTask();
        TaskChangedEvent{-1}.send();
    }
}

// Meant to run once per view: the two list builders append cells and add to the height sums
// without clearing what is there, so a second run would double both.
void TaskView::flushTaskView() {
    const int32_t main = PlayerData::getCurMainTask();
    engine::GameObject* cell = childOf(m_mainTaskView.get(), "ItemList/mainCell");
    // With no main task (-1) the cell keeps what the template gave it and no detail is filled in
    // until a cell is tapped.
    if (main != -1 && cell) {
        setText(cell, nameOf(main));
        engine::Ref<engine::GameObject> at(cell);
        onTap(cell, [this, main, at] {
            kro::AudioManager::playAudio("au_Click");
            if (at) showDetail(main, at.get(), false);
        });
        // The main task's detail shows as the journal opens, as its button would show it.
        if (auto* button = cell->getComponent<engine::ui::Button>())
            button->onClick().invoke();
        else
            showDetail(main, cell, false);
    }
    createNormalTaskList();
    createCompleteTaskList();
}

// Returns null, with a log entry, when the template or the section is missing or the instance
// cannot be made. Both builders then skip that task and go on with the next.
engine::GameObject* TaskView::newCell(const engine::TemplateRef& tmpl, engine::GameObject* section, int32_t taskIdx) {
    const auto made = tmpl.get();
    engine::GameObject* cell = made && section ? engine().instantiate(*made, section) : nullptr;
    if (!cell) {
        engine::log::error("{}: the journal has no cell for task {}", gameObject().path(), taskIdx);
        return nullptr;
    }
    cell->transform().setLocalScale({1, 1, 1});
    setText(cell, nameOf(taskIdx));
    return cell;
}

void TaskView::createNormalTaskList() {
    for (int32_t task : PlayerData::getCurNormalTask()) {
        engine::GameObject* cell = newCell(m_normalCell, m_normalTaskView.get(), task);
        if (!cell) continue;
        engine::Ref<engine::GameObject> at(cell);
        onTap(cell, [this, task, at] {
            kro::AudioManager::playAudio("au_Click");
            if (at) showDetail(task, at.get(), false);
        });
        onTap(cell->find("btnTrade"), [this, task, at] {
            kro::AudioManager::playAudio("au_Click");
            // Stored before changeTrade, because that call ends in m_flushUI and its listener
            // should find the new choice already in place.
            PlayerData::m_curFocusNormalTaskIdx = task;
            if (at) changeTrade(at.get());
        });
        // Puts the marker back on the task followed before the journal was opened. m_flushUI is
        // told here as well if it is set.
        if (task == PlayerData::m_curFocusNormalTaskIdx) changeTrade(cell);
        // Two cells of height 48 add up to 2 * (48 + 12) = 120, the amount fold later grows the
        // section and the content by.
        m_normalTaskHeight += heightOf(cell) + kCellGap;
        // Hidden to agree with m_isNormalShow, which starts false; fold shows the cells when the
        // section is opened.
        cell->setActive(false);
    }
}

// Works as the side list does, but without a follow button, and passes true to showDetail so that
// targets and rewards stay hidden.
void TaskView::createCompleteTaskList() {
    for (int32_t task : PlayerData::getAllCompleteTask()) {
        engine::GameObject* cell = newCell(m_completeCell, m_completeTaskView.get(), task);
        if (!cell) continue;
        engine::Ref<engine::GameObject> at(cell);
        onTap(cell, [this, task, at] {
            kro::AudioManager::playAudio("au_Click");
            if (at) showDetail(task, at.get(), true);
        });
        m_completeTaskHeight += heightOf(cell) + kCellGap;
        cell->setActive(false);
    }
}

std::vector<engine::GameObject*> TaskView::cells(engine::GameObject* section) {
    std::vector<engine::GameObject*> out;
    // Starts at 1 because child 0 is the title. Children already being destroyed are left out, so
    // that fold does not switch them on or off.
    for (size_t i = 1; section && i < section->childCount(); ++i)
        if (!section->child(i)->isDestroying()) out.push_back(section->child(i));
    return out;
}

// Opening shows the cells and grows the section and the content by the cells' heights; closing undoes it.
void TaskView::fold(engine::GameObject* section, bool open) {
    // Whatever is not the side section is treated as the completed one, with its flag and its
    // height sum.
    const bool normal = section == m_normalTaskView.get();
    bool& shown = normal ? m_isNormalShow : m_isCompleteShow;
    // Keeps the heights balanced: opening an open section again would add the sum twice, and a
    // single close would take it off only once.
    if (shown == open || !section) return;
    shown = open;
    if (engine::GameObject* arrow = section->child(0) ? section->child(0)->find("btn_spread/Image") : nullptr)
        arrow->transform().setLocalRotation(open ? -90.f : 90.f);
    for (engine::GameObject* cell : cells(section)) cell->setActive(open);
    // Three completed cells of height 60 give 3 * (60 + 12) = 216, so opening adds 216 to both the
    // section and the scroll content and closing takes 216 off both.
    const float height = (normal ? m_normalTaskHeight : m_completeTaskHeight) * (open ? 1 : -1);
    growBy(section, height);
    growBy(m_content.get(), height);
}

// These four can be called in either state, since fold ignores a request for the state the section
// already has.
void TaskView::showNormalTask() { fold(m_normalTaskView.get(), true); }
void TaskView::disNormalTask() { fold(m_normalTaskView.get(), false); }
void TaskView::showCompleteTask() { fold(m_completeTaskView.get(), true); }
void TaskView::disCompleteTask() { fold(m_completeTaskView.get(), false); }

void TaskView::sprateTitle(engine::GameObject* trs) {
    kro::AudioManager::playAudio("au_Click");
    const bool normal = trs == m_normalTaskView.get();
    const bool open = normal ? m_isNormalShow : m_isCompleteShow;
    fold(normal ? m_normalTaskView.get() : m_completeTaskView.get(), !open);
}

// Does not store the choice itself: PlayerData::m_curFocusNormalTaskIdx must already name the
// cell's task. A null cell returns before m_flushUI is told.
void TaskView::changeTrade(engine::GameObject* cell) {
    if (!cell) return;
    // The cell followed before gets its follow button back; when the same cell is chosen again
    // there is nothing to restore.
    if (engine::GameObject* before = m_tradeCell.get(); before && before != cell) show(before->find("btnTrade"), true);
    m_tradeCell.reset(cell);
    engine::GameObject* button = cell->find("btnTrade");
    show(button, false);
    if (engine::GameObject* marker = m_tradeImg.get()) {
        // Moved under the cell before it is placed, because an anchored position is relative to
        // the parent. The marker then takes the spot of the button just hidden.
        if (marker->parent() != cell) marker->setParent(cell, false);
        marker->setActive(true);
        if (button)
            engine::ui::RectTransform::of(*marker).setAnchoredPosition(
                engine::ui::RectTransform::of(*button).anchoredPosition());
    }
    if (m_flushUI) (*m_flushUI)();
}

void TaskView::keyTradeInDetail() {
    kro::AudioManager::playAudio("au_Click");
    PlayerData::m_curFocusNormalTaskIdx = m_curselectedTaskIdx;
    engine::GameObject* marker = m_selectImg.get();
    // showDetail makes the selection marker a child of the cell it shows, so the marker's parent
    // is the cell of the task in the detail.
    changeTrade(marker ? marker->parent() : nullptr);
    if (m_tradeBtn) m_tradeBtn->gameObject().setActive(false);
}

void TaskView::showDetail(int32_t taskIdx, engine::GameObject* cell, bool complete) {
    // Besides highlighting the cell, the marker's parent is what keyTradeInDetail later reads to
    // find the cell.
    if (engine::GameObject* marker = m_selectImg.get(); marker && cell) {
        marker->setParent(cell, false);
        marker->setAsFirstSibling();  // under the cell's text and buttons
        marker->setActive(true);
        engine::ui::RectTransform::of(*marker).setAnchoredPosition({0, 0});
    }
    m_curselectedTaskIdx = taskIdx;
    setText(childOf(m_detailBg.get(), "detailName"), nameOf(taskIdx));
    setText(childOf(m_detailBg.get(), "detailDes"), textOf(taskIdx, "m_describ", &TaskData::m_describ));
    // A completed task shows only its name and description. The areas hidden here are switched on
    // again by showTargets and showRewards when an active task is tapped.
    if (complete) {
        show(m_targetBg.get(), false);
        show(m_rewardBg.get(), false);
        if (m_tradeBtn) m_tradeBtn->gameObject().setActive(false);
        return;
    }
    const auto& normal = PlayerData::getCurNormalTask();
    const bool isNormal = std::find(normal.begin(), normal.end(), taskIdx) != normal.end();
    // Offered only for a side task that is not followed yet. The followed one is recognised by its
    // cell and not by its id.
    if (m_tradeBtn) m_tradeBtn->gameObject().setActive(isNormal && cell != m_tradeCell.get());
    showTargets(taskIdx);
    showRewards(taskIdx);
}

void TaskView::showTargets(int32_t taskIdx) {
    engine::GameObject* area = m_targetBg.get();
    const TaskData* task = GameData::taskOf(taskIdx);
    if (!area || !task) {
        show(area, false);
        return;
    }
    engine::GameObject* caption = area->find("Text");
    engine::GameObject* slots = m_tarSlotPwn.get();
    // The kill lines: the area's children but the item slots and the caption.
    std::vector<engine::GameObject*> lines;
    // The slot node is excluded by reference and also by name, so an unset m_NoKillSlot does not
    // turn it into a kill line.
    for (const auto& c : area->children())
        if (c.get() != caption && c.get() != m_NoKillSlot.get() && c->name() != "target") lines.push_back(c.get());
    switch (task->m_type) {
        case kro::taskTarget_Type_collectOrProduct:
        case kro::taskTarget_Type_sendGoodsToSomeOne: {
            show(area, true);
            show(m_NoKillSlot.get(), true);
            for (engine::GameObject* l : lines) l->setActive(false);
            // A record of another type, or one without an item list, counts as 0 items: the slots
            // are then emptied and none is filled.
            const auto* collect = dynamic_cast<const kro::Common::taskCollectData*>(task->m_data.get());
            const size_t items = collect && collect->m_materialIdx ? collect->m_materialIdx->size() : 0;
            show(area->find("target"), true);
            show(caption, true);
            for (size_t i = 0; slots && i < kSlots && i < slots->childCount(); ++i) {
                engine::GameObject* slot = slots->child(i);
                // Emptied first, because the slot may still show the item of the task looked at
                // before.
                show(slot->find("icon"), false);
                show(slot->find("num"), false);
                if (i >= items) continue;
                const int32_t id = (*collect->m_materialIdx)[i];
                const int32_t need =
                    collect->m_materialNum && i < collect->m_materialNum->size() ? (*collect->m_materialNum)[i] : 0;
                show(slot->find("icon"), true);
                setIcon(slot->find("icon"), id);
                show(slot->find("num"), true);
                // With 2 of 5 wanted pieces in hand the slot reads "2 / 5". The first number is
                // not capped, so 7 pieces for a need of 3 read "7 / 3".
                setText(slot->find("num"), std::to_string(haveOf(id)) + " / " + std::to_string(need));
                onTap(slot, [id] { describeItem(id); });
            }
            return;
        }
        case kro::taskTarget_Type_kill: {
            show(area, true);
            show(m_NoKillSlot.get(), false);
            const auto* kill = dynamic_cast<const kro::Common::taskKillData*>(task->m_data.get());
            const size_t monsters = kill && kill->m_killMonster ? kill->m_killMonster->size() : 0;
            // The template's number of lines is the limit: monsters beyond it are not shown, and
            // lines beyond the monsters are hidden.
            for (size_t i = 0; i < lines.size(); ++i) {
                if (i >= monsters) {
                    lines[i]->setActive(false);
                    continue;
                }
                const std::string& monster = (*kill->m_killMonster)[i];
                const int32_t need = kill->m_killNum && i < kill->m_killNum->size() ? (*kill->m_killNum)[i] : 0;
                lines[i]->setActive(true);
                // A monster killed 3 times out of 10 reads as its translated name followed by "(3
                // / 10)". A missing count shows as 0.
                setText(lines[i], GameData::getMsgBykeyStr(monster) + "(" +
                                      std::to_string(PlayerData::getActiveTaskFinishNum(taskIdx, monster)) + " / " +
                                      std::to_string(need) + ")");
            }
            show(caption, true);
            return;
        }
        default:
            // Other kinds have no layout here, so the area is hidden and does not keep the targets
            // of the task shown before.
            show(area, false);
            return;
    }
}

void TaskView::showRewards(int32_t taskIdx) {
    const TaskData* task = GameData::taskOf(taskIdx);
    engine::GameObject* area = m_rewardBg.get();
    const auto* ids = task && task->m_rewardIdxs ? &*task->m_rewardIdxs : nullptr;
    // A negative first id stands for no reward at all and hides the whole area, whatever follows
    // it in the list.
    if (!area || !ids || ids->empty() || ids->front() < 0) {
        show(area, false);
        return;
    }
    show(area, true);
    engine::GameObject* row = threeDown(area->find("reward0"));
    for (size_t i = 0; row && i < kSlots && i < row->childCount(); ++i) {
        engine::GameObject* slot = row->child(i);
        show(slot->find("icon"), false);
        if (i >= ids->size()) {
            setText(slot->find("num"), "");
            continue;
        }
        const int32_t id = (*ids)[i];
        // The counts are matched by index and a missing one shows as 0: ids of two defined items
        // with the single count 2 show "2" and "0".
        const int32_t num = task->m_rewardNums && i < task->m_rewardNums->size() ? (*task->m_rewardNums)[i] : 0;
        // A reward without a definition shows an empty slot.
        const bool known = GameData::m_materialData.count(id) > 0;
        show(slot->find("icon"), known);
        if (known) setIcon(slot->find("icon"), id);
        setText(slot->find("num"), known ? std::to_string(num) : "");
    }
}

// Hides only the "des" nodes of the item slots; the detail pane itself stays.
void TaskView::hideDetail() {
    for (size_t i = 0; m_tarSlotPwn && i < kSlots && i < m_tarSlotPwn->childCount(); ++i)
        show(m_tarSlotPwn->child(i)->find("des"), false);
}

void TaskView::keyExit() {
    kro::AudioManager::playAudio("au_Click");
    // Closing goes through the view stack, which owns the journal, so nothing that uses this view
    // may follow the call.
    kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_taskView, false);
}
