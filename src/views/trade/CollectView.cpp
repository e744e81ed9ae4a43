/*
 * Moves goods on offer into the bag and redraws both grids from the two models behind them. The
 * offer is a count per definition in m_pickedItem, which flushPickedItem cuts into cells;
 * flushNormalSlot does the same for the bag, and the row builders tie each filled cell's tap to a
 * copy of its slot. PickItem and keyCollectAll ask the bag how much fits, add that much and leave
 * the rest on offer. The goods must be set before start, which draws them first. Both ways out,
 * closeView and onDestroy, go through m_closed, so the leftovers are handed over once.
 */
#include "views/trade/CollectView.h"

#include <algorithm>

#include "actors/player/PlayerLogic.h"
#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "story/GuidView.h"
#include "views/ViewHelpers.h"
#include "views/hud/GameView.h"
#include "views/inventory/ItemCell.h"
#include "views/trade/BagGrid.h"
#include "world/GameControl.h"
#include "world/MapScript.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<CollectView>("CollectView")
        .field("m_viewName", &CollectView::m_viewName)
        .field("m_buttonName", &CollectView::m_buttonName)
        .field("m_listView", &CollectView::m_listView)
        .field("m_pickView", &CollectView::m_pickView)
        .field("m_detailPanel", &CollectView::m_detailPanel)
        .field("m_SlotText", &CollectView::m_SlotText)
        .field("m_rootGm", &CollectView::m_rootGm)
        .field("m_taskTip", &CollectView::m_taskTip);
});

using kro::Common::GameData;
using kro::Common::MaterialData;

namespace {

constexpr float kSlideHeight = 500, kSlideSeconds = 0.4f;
constexpr float kTipHeight = 450, kTipSeconds = 0.5f, kDetailSeconds = 0.5f;
constexpr int32_t kLockedRows = 2;  // locked cells below the bag's slots, for the shop
constexpr int32_t kToastFontSize = 20;
constexpr int32_t kCollectLessonLastTask = 1;  // collect-all ends the lesson up to this main task
constexpr float kTeachCollectAfter = 0.2f, kTeachClipAfter = 0.45f;

using viewkit::setActive;

}  // namespace

// These strings are the names by which methods are called from outside the code path here; invoke
// also uses "teachCollect" and "updateTeachClip", so a name has to change in both places.
CollectView::CollectView() {
    onMessage("keyCollectAll", [this] { keyCollectAll(); });
    onMessage("keyExit", [this] { keyExit(); });
    onMessage("keyExitFromTask", [this] { keyExitFromTask(); });
    onMessage("noExitFromTask", [this] { noExitFromTask(); });
    onMessage("keyExitDetail", [this] { keyExitDetail(); });
    onMessage("keyRemoveMaterial", [this] { keyRemoveMaterial(); });
    onMessage("keyAddSlot", [this] { keyAddSlot(); });
    onMessage("teachCollect", [this] { teachCollect(); });
    onMessage("updateTeachClip", [this] { updateTeachClip(); });
}

// The dialogs' own row callbacks are installed before the first reload, because a reload draws
// through them. The move stick goes off at once, the player's collider only when the slide has
// ended.
void CollectView::start() {
    BaseUI::start();
    if (auto* root = m_rootGm.get()) {
        root->transform().setLocalPosition({0, kSlideHeight, 0});
        engine::tween::localMove(*root, {0, 0, 0}, kSlideSeconds)
            .ease(engine::Ease::outBack)
            .onComplete([owner = engine::Ref<CollectView>(this)] {
                // A dialog closed during the slide has already switched the collider back on;
                // without the m_closed test the late end of the slide would switch it off for
                // good.
                if (auto* v = owner.get(); v && !v->m_closed) setPlayerCollider(false);
            });
    }
    BagGrid::fillRowsBy(m_listView.get(), {this, &CollectView::ScrollCellNum}, {this, &CollectView::scrollListItem});
    BagGrid::fillRowsBy(m_pickView.get(), {this, &CollectView::PickCellNum}, {this, &CollectView::PickListItem});
    reloadData();
    flushPickedItem();
    setMoveStick(false);
    kro::BroadcastCenter::addListener(GameData::BROADCAST_BagSlotChange, {this, &CollectView::slotChange});
    // Only collect-all can end the lesson, and only while the first main tasks run: the guide, which
    // lets nothing else be pressed, waits for then.
    if (!PlayerData::isTeachComplete(kro::teachIdx_collect) && PlayerData::getCurMainTask() <= kCollectLessonLastTask)
        teachCollectDelay();
}

void CollectView::teachCollectDelay() { invoke("teachCollect", kTeachCollectAfter); }

// The collect-all button slides in with the dialog, so the hole closes in on it once it stands.
void CollectView::teachCollect() {
    // Without a guide or a canvas the lesson is simply not shown, and the dialog works as usual.
    GuidView* guide = GuidView::open(gameObject(), mTeachPanel);
    engine::ui::RectTransform* canvas = m_Canvas ? &engine::ui::RectTransform::of(m_Canvas->gameObject()) : nullptr;
    if (!guide || !canvas) return;
    guide->setTargetObject(m_Canvas->gameObject().find("ItemView/btn_collectAll"), *canvas, true, false);
    if (auto* panel = guide->mTxtPanel.get()) panel->setActive(false);
    // Alpha 0 keeps the mask invisible, and the text panel is off as well, so the goods stay in
    // view during the lesson.
    guide->setMaskColor({0, 0, 0, 0});
    invoke("updateTeachClip", kTeachClipAfter);
}

void CollectView::updateTeachClip() {
    // Looked up again instead of kept from teachCollect, since closeView may have closed the guide
    // in the meantime.
    if (GuidView* guide = GuidView::of(mTeachPanel)) guide->updateClip();
}

// Removed without the close sequence (a map switch empties the view stack): the controls come back and
// the goods still go to the opener.
void CollectView::onDestroy() {
    // Pairs with the addListener in start; the broadcast centre would otherwise go on calling a
    // destroyed view.
    kro::BroadcastCenter::removeAllListenersByActions({this, &CollectView::slotChange});
    if (!m_closed) {
        // Set before the goods are handed over, so that a listener which leads back to closeView
        // finds the sequence already done.
        m_closed = true;
        restoreControls();
        handOver();
    }
    // Runs however the dialog ended, but only on a map whose object name contains "Tutorial".
    if (auto* gc = GameControl::s_Instance())
        if (auto* map = gc->mapScript(); map && map->gameObject().name().find("Tutorial") != std::string::npos)
            gc->checkWeapon();
    BaseUI::onDestroy();
}

// Stores the goods without drawing them, so it has to come before start. A gathering keeps the
// template's own title and button caption; other offers, such as a reward, get theirs replaced.
void CollectView::setPickItem(std::map<int32_t, int32_t> dic, bool isCollect) {
    m_pickedItem = std::move(dic);
    if (isCollect) return;
    if (auto* title = m_viewName.get()) title->flushTextKey(TextKey::key_rewardItem);
    if (auto* caption = m_buttonName.get()) caption->flushTextKey(TextKey::key_getAll);
}

void CollectView::PickItem(int32_t dataIdx, int32_t num) {
    kro::AudioManager::playAudio("au_Click");
    auto& bag = PlayerData::m_bagData;
    // The bag decides how much moves: a tap on a stack of 5 with room for 3 adds 3 and leaves 2 on
    // offer, while no room at all only shows the message.
    const int32_t n = std::min(num, bag.CanFillNumOfMaterialDataId(dataIdx));
    if (n <= 0) {
        toast(GameData::getMsgByKey(TextKey::key_box_over));
        return;
    }
    bag.addMaterial(dataIdx, n, nullptr);
    // A good that reaches zero is erased, so that an empty map means nothing is left;
    // keyCollectAll relies on that.
    if (auto it = m_pickedItem.find(dataIdx); it != m_pickedItem.end() && (it->second -= n) <= 0)
        m_pickedItem.erase(it);
    reloadData();
    flushPickedItem();
}

// Takes each good as far as it fits and closes the dialog when nothing remains. With leftovers it
// stays open, shows a message and redraws both grids.
void CollectView::keyCollectAll() {
    kro::AudioManager::playAudio("au_Click");
    if (!m_pickedItem.empty()) {
        auto& bag = PlayerData::m_bagData;
        // What does not fit is gathered in a second map, because erasing from m_pickedItem inside
        // the loop would break the iteration.
        std::map<int32_t, int32_t> left;
        for (const auto& [id, count] : m_pickedItem) {
            // Asked anew for each good, after the ones before it have gone in. With 8 on offer and
            // room for 5, 5 are added and 3 stay.
            const int32_t room = bag.CanFillNumOfMaterialDataId(id);
            if (room <= 0) {
                left.emplace(id, count);
            } else if (room < count) {
                bag.addMaterial(id, room, nullptr);
                left.emplace(id, count - room);
            } else if (count >= 1) {
                bag.addMaterial(id, count, nullptr);
            }
        }
        m_pickedItem = std::move(left);
        // The same limit as kCollectLessonLastTask, so the two must change together. Up to that
        // task the dialog exits even with goods left over, which then go to the close listeners;
        // if it has to ask before closing, keyExit only raises the question and the code below
        // still runs.
        if (PlayerData::getCurMainTask() <= 1) {
            if (!PlayerData::isTeachComplete(kro::teachIdx_collect)) PlayerData::completeTeach(kro::teachIdx_collect);
            keyExit();
        }
        // The lesson's exit may have closed the dialog already; nothing more is done then.
        if (m_closed) return;
        if (!m_pickedItem.empty()) {
            toast(kro::Common::CodeTexts::get(kro::Common::CodeText::pickUpNeedsSlots));
        } else {
            // Without sound, since the click was already played at the top.
            closeView(false);
            return;
        }
    } else if (auto* list = m_pickView.get()) {
        engine::ui::RectTransform* content = list->mScrollRect ? list->mScrollRect->content() : nullptr;
        if (content && content->gameObject().childCount() > 0) toast(GameData::getMsgByKey(TextKey::key_box_over));
    }
    reloadData();
    flushPickedItem();
    flushNormalSlot();
}

void CollectView::keyExit() {
    if (!isFromTask) {
        closeView(true);
        return;
    }
    engine::GameObject* tip = m_taskTip.get();
    if (!tip) return;
    tip->setActive(true);
    if (engine::GameObject* box = tip->child(0)) {
        box->transform().setLocalPosition({0, kTipHeight, 0});
        // Unscaled, so the question slides in even while game time stands still.
        engine::tween::localMoveY(*box, 0, kTipSeconds).ease(engine::Ease::outBack).unscaled();
    }
}

void CollectView::keyExitFromTask() { closeView(true); }

// Takes the question back: its box slides up again, and the tip is hidden only once the slide has
// ended, or the box would vanish at once.
void CollectView::noExitFromTask() {
    engine::GameObject* tip = m_taskTip.get();
    engine::GameObject* box = tip ? tip->child(0) : nullptr;
    if (!box) return;
    engine::tween::localMoveY(*box, kTipHeight, kTipSeconds)
        .ease(engine::Ease::inBack)
        .unscaled()
        .onComplete([ref = engine::Ref<engine::GameObject>(tip)] {
            if (auto* t = ref.get()) t->setActive(false);
        });
}

// The order matters. m_closed goes first, so that a second call, or the onDestroy that follows the
// removal, does nothing more; the goods are handed over while the view and its m_pickedItem still
// exist; the removal comes last.
void CollectView::closeView(bool withSound) {
    if (m_closed) return;
    m_closed = true;
    setMoveStick(true);
    if (withSound) kro::AudioManager::playAudio("au_Click");
    handOver();
    GuidView::close(mTeachPanel);
    setPlayerCollider(true);
    kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_collectView, false);
}

void CollectView::restoreControls() {
    setMoveStick(true);
    setPlayerCollider(true);
}

// The callbacks are taken first, so that each is told once even when one of them opens the dialog anew.
void CollectView::handOver() {
    OnClose listeners = std::move(m_onclose);
    m_onclose.clear();
    listeners(m_pickedItem);
}

void CollectView::showDetail(int32_t instanceId) {
    kro::AudioManager::playAudio("au_Click");
    // The cell may be older than the bag's contents, so the item is looked up by its id and a
    // missing one opens nothing.
    auto item = PlayerData::m_bagData.m_normalGoods.find(instanceId);
    if (!item) return;
    m_curSelectedMaterial = item;
    showDetail(item);
}

void CollectView::showDetail(const std::shared_ptr<MaterialBase>& item) {
    if (item) BagGrid::showDetail(m_detailPanel.get(), *item, kDetailSeconds, false);
}

void CollectView::keyExitDetail() {
    kro::AudioManager::playAudio("au_Click");
    setActive(m_detailPanel.get(), false);
}

// Discards the selected item by the count of the cell tapped last, which the tap stored in
// m_seleSlotIndex. The selection is dropped afterwards, so a second press hands discard a null
// item, which it ignores.
void CollectView::keyRemoveMaterial() {
    kro::AudioManager::playAudio("au_Click");
    BagGrid::discard(m_curSelectedMaterial, m_seleSlotIndex);
    m_curSelectedMaterial.reset();
    setActive(m_detailPanel.get(), false);
    reloadData();
}

void CollectView::keyAddSlot() { engine::log::info("点击了购买格子的按钮"); }

// Renews the bag side only; after a change to m_pickedItem flushPickedItem has to be called as
// well.
void CollectView::reloadData() {
    flushNormalSlot();
    if (auto* list = m_listView.get()) list->reloadData();
}

void CollectView::flushPickedItem() {
    m_pickedSlot.clear();
    for (const auto& [id, count] : m_pickedItem) {
        const MaterialData* data = ItemCell::definitionOf(id);
        if (!data) continue;
        using enum kro::material_type;
        // Relies on the enum running without a break from the cap to the weapons. Such a good gets
        // one cell with its whole count and full wear, whatever its capacity.
        if (data->m_type >= material_type_equip_cap && data->m_type <= material_type_wuqi) {
            m_pickedSlot.push_back({id, ItemCell::fullDurability(*data), count, 0});
            continue;
        }
        const int32_t capacity = std::max(data->m_Capacity, 1);
        // A count of 23 with a capacity of 10 gives two cells of 10, and the line below adds one
        // of 3. Blank cells then fill up the last row: 4 cells at 3 to a row become 6.
        for (int32_t i = 0; i < count / capacity; ++i) m_pickedSlot.push_back({id, -1, capacity, 0});
        if (count % capacity > 0) m_pickedSlot.push_back({id, -1, count % capacity, 0});
    }
    while (m_pickedSlot.size() % static_cast<size_t>(m_numOfPickRow) != 0) m_pickedSlot.push_back({});
    if (auto* list = m_pickView.get()) list->reloadData();
}

void CollectView::flushNormalSlot() {
    BagGrid::bagSlots(m_normalSlot);
    m_usedSlot = m_normalSlot;
    const auto& bag = PlayerData::m_bagData;
    if (auto* label = m_SlotText.get())
        label->setText(std::to_string(bag.m_usedSlots) + "/" + std::to_string(bag.Slots()));
}

void CollectView::slotChange(const std::string& /*name*/, kro::DataBundle* /*bundle*/) { reloadData(); }

// Counts rows from the bag's size, not from its goods: 12 slots at 5 to a row give 2 full rows, 1
// partial and the 2 locked ones, so 5 rows with 25 cells.
int32_t CollectView::ScrollCellNum() {
    const int32_t capacity = std::max(PlayerData::m_bagData.Slots(), 0);
    return capacity / m_numOfRow + (capacity % m_numOfRow > 0 ? 1 : 0) + kLockedRows;
}

int32_t CollectView::PickCellNum() { return BagGrid::rowsFor(m_pickedSlot.size(), m_numOfPickRow); }

engine::GameObject* CollectView::scrollListItem(kro::UI::TabviewView* list, int32_t row) {
    engine::GameObject* rowObject = BagGrid::rowOf(m_listView.get(), list, row);
    if (!rowObject) return nullptr;
    engine::Ref<CollectView> owner(this);
    for (int32_t i = 0; i < m_numOfRow && static_cast<size_t>(i) < rowObject->childCount(); ++i) {
        engine::GameObject& cell = *rowObject->child(static_cast<size_t>(i));
        auto* button = cell.getComponent<engine::ui::Button>();
        const auto index = static_cast<size_t>(row * m_numOfRow + i);
        // Measured against the cells built, not against Slots(), so goods that overflow the bag
        // still show as goods and not as locks.
        const bool locked = index >= m_usedSlot.size();
        setActive(cell.find("lock"), locked);
        if (locked) {
            // Rows are recycled, so a locked cell must be blanked or it would still show the goods
            // of its earlier place.
            BagGrid::showCell(cell, slotItem{});
            if (button)
                button->onClick().add(
                    [] { kro::UI::UIManager::LoadDialg(kro::UI::ui_view_view_mainShopView, nullptr); });
            continue;
        }
        const slotItem slot = m_usedSlot[index];
        BagGrid::showCell(cell, slot);
        // The tap works on a copy of the slot, since m_usedSlot is rebuilt on each reload. It
        // stores the cell's count before opening the detail, because a discard from there takes
        // that count.
        if (slot.m_Dataidx >= 0 && button)
            button->onClick().add([owner, slot] {
                if (auto* v = owner.get()) {
                    v->m_seleSlotIndex = slot.m_num;
                    v->showDetail(slot.m_mbIdx);
                }
            });
    }
    return rowObject;
}

engine::GameObject* CollectView::PickListItem(kro::UI::TabviewView* list, int32_t row) {
    engine::GameObject* rowObject = BagGrid::rowOf(m_pickView.get(), list, row);
    if (!rowObject) return nullptr;
    engine::Ref<CollectView> owner(this);
    for (int32_t i = 0; i < m_numOfPickRow && static_cast<size_t>(i) < rowObject->childCount(); ++i) {
        engine::GameObject& cell = *rowObject->child(static_cast<size_t>(i));
        auto* button = cell.getComponent<engine::ui::Button>();
        const auto index = static_cast<size_t>(row * m_numOfPickRow + i);
        // An index past the end falls back to a blank slot; blank cells are drawn empty and get no
        // tap.
        const slotItem slot = index < m_pickedSlot.size() ? m_pickedSlot[index] : slotItem{};
        BagGrid::showCell(cell, slot);
        if (slot.m_Dataidx >= 0 && button)
            button->onClick().add([owner, slot] {
                if (auto* v = owner.get()) v->PickItem(slot.m_Dataidx, slot.m_num);
            });
    }
    return rowObject;
}

void CollectView::setPlayerCollider(bool on) {
    // Each step may be missing, for instance when no player is there, and then nothing is
    // switched.
    auto* gc = GameControl::s_Instance();
    auto* player = gc ? gc->playerControl() : nullptr;
    if (auto* collider = player ? player->gameObject().getComponent<engine::CircleCollider2D>() : nullptr)
        collider->setEnabled(on);
}

void CollectView::setMoveStick(bool on) {
    if (GameView* hud = GameView::current()) hud->setMoveStickEnabled(on);
}

void CollectView::toast(const std::string& text) {
    engine::GameObject* canvas = gameObject().find("Canvas");
    if (canvas)
        ShowToast(engine::ui::RectTransform::of(*canvas), text, engine::Color::white(), "ui/Toast", kToastFontSize,
                  false);
}
