/*
 * Turns the player's bag into the rows of a scrolling grid and answers taps on its cells. A
 * rebuild spreads the goods of the page on show over a vector with one element per bag slot and
 * then reloads the list, which asks back for a row count and for filled rows; the filling reads
 * that vector, not the bag. A tap goes the other way: it carries an item's index back to the bag,
 * where the instance is looked up before the popup opens. Tabs, slot purchases and ammunition
 * changes all end in the same rebuild.
 */
#include "views/inventory/BagView.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/ItemAttr.h"
#include "state/PlayerData.h"
#include "views/ViewHelpers.h"
#include "views/hud/GameView.h"
#include "views/inventory/ItemCell.h"
#include "world/GameControl.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    InventoryDialog::registerDialog<BagView>("BagView")
        .field("m_datailWeapon", &BagView::m_datailWeapon)
        .field("m_SlotText", &BagView::m_SlotText)
        .field("m_btnNormal", &BagView::m_btnNormal)
        .field("m_btnTask", &BagView::m_btnTask)
        .field("m_select", &BagView::m_select)
        .field("m_unselect", &BagView::m_unselect)
        .field("m_slotSelectImg", &BagView::m_slotSelectImg)
        .field("m_SlotunselectImg", &BagView::m_SlotunselectImg)
        .field("m_RootBg", &BagView::m_RootBg);
});

using kro::Common::GameData;

namespace {

constexpr float kSlideHeight = 500, kSlideSeconds = 0.5f;
constexpr int32_t kLockedRows = 2;  // rows of locked cells after the last slot

using viewkit::setActive;
using viewkit::setSprite;

}  // namespace

BagView::BagView() : InventoryDialog(BulletSelectPanel::Copy_bag) {
    onMessage("keyNormal", [this] { keyNormal(); });
    onMessage("keyTask", [this] { keyTask(); });
    // A message without a usable number counts as step 0.
    onMessage("teammateTeach", [this](const engine::Value& v) { teammateTeach(engine::valueAs<int32_t>(v, 0)); });
}

// Once for the dialog's life, whatever enabling and disabling follow.
void BagView::awake() {
    // Paired with the removal in onDestroy, which finds the listener by the same object and
    // method.
    kro::BroadcastCenter::addListener(GameData::BROADCAST_BagSlotChange, {this, &BagView::slotChange});
}

void BagView::onEnable() {
    updateRoleAttribute();
    showBlocks();
}

// The list gets its providers before keyNormal, whose reloadData is the first to choose a page and
// fill its cells. The root is raised by kSlideHeight last, and initViewFinish takes the same
// distance off again.
void BagView::start() {
    BaseUI::start();
    showBlocks();
    if (auto* list = m_listView.get())
        list->fillRowsBy({this, &BagView::ScrollCellNum}, {this, &BagView::scrollListItem});
    m_normalSlot.clear();
    m_taskSlot.clear();
    keyNormal();
    updateRoleAttribute();
    startEquipLesson();
    if (auto* root = m_RootBg.get()) {
        const engine::Vec3 p = root->transform().localPosition();
        root->transform().setLocalPosition({p.x, p.y + kSlideHeight, p.z});
    }
}

void BagView::onDestroy() {
    kro::BroadcastCenter::removeAllListenersByActions({this, &BagView::slotChange});
    BaseUI::onDestroy();
}

// The dialog slides its own root in; once it is in place, a move stick still held when the bag opened
// lets go.
engine::Routine BagView::initViewFinish() {
    co_await engine::nextFrame();
    engine::GameObject* root = m_RootBg.get();
    if (!root) co_return;
    // The target is relative to where the root is now, so start must have raised it already: a
    // root placed at y 0 is lifted to 500 and slides back to 0.
    engine::tween::localMoveY(*root, root->transform().localPosition().y - kSlideHeight, kSlideSeconds)
        .ease(engine::Ease::outBack)
        .onComplete([] {
            if (GameView* view = hud()) {
                view->setMoveStickEnabled(false);
                view->setMoveStickEnabled(true);
            }
        });
}

// Before a page is chosen neither branch runs and only the list is reloaded. The slot count is
// held at 0 or above because a negative one would become a huge size_t.
void BagView::reloadData() {
    const BagData& bag = PlayerData::m_bagData;
    const auto slots = static_cast<size_t>(std::max(bag.Slots(), 0));
    // Every slot starts as a blank slotItem, so the slots the goods don't reach stay empty cells.
    if (m_curPage == page_normal) {
        m_normalSlot.assign(slots, slotItem{});
        ItemCell::splitIntoSlots(bag.m_normalGoods, m_normalSlot, true);
        ItemCell::sortByStars(m_normalSlot, [](const slotItem& s) { return s.m_Dataidx; });
        if (auto* t = m_SlotText.get()) t->setText(std::to_string(bag.m_usedSlots) + "/" + std::to_string(bag.Slots()));
    } else if (m_curPage == page_mission) {
        m_taskSlot.assign(slots, slotItem{});
        ItemCell::splitIntoSlots(bag.m_taskGoods, m_taskSlot, false);
        // The mission counter shows the number of entries in the goods, not the number of cells
        // their stacks fill.
        if (auto* t = m_SlotText.get())
            t->setText(std::to_string(bag.m_taskGoods.size()) + "/" + std::to_string(bag.Slots()));
    }
    if (auto* list = m_listView.get()) list->reloadData();
}

// The message's content isn't needed, as the rebuild reads the new slot count from PlayerData.
void BagView::slotChange(const std::string& /*name*/, kro::DataBundle* /*bundle*/) { reloadData(); }

// Rounds the slots up to whole rows and adds the locked ones: 10 slots at 4 to a row give 2 + 1 +
// 2 = 5 rows. The lower bound of 1 on the row length prevents a division by zero.
int32_t BagView::ScrollCellNum() {
    const int32_t k = std::max(PlayerData::m_bagData.Slots(), 0);
    const int32_t row = std::max(m_numOfRow, 1);
    return k / row + (k % row != 0 ? 1 : 0) + kLockedRows;
}

engine::GameObject* BagView::scrollListItem(kro::UI::TabviewView* list, int32_t row) {
    auto* grid = m_listView.get();
    engine::GameObject* cells = grid ? grid->tabCellAtIndex(list, row) : nullptr;
    if (!cells) return nullptr;
    cells->transform().setLocalScale({1, 1, 1});
    // The cell's place in the page's vector: with 4 to a row, the second cell of row 2 is 1 + 2 *
    // 4 = 9.
    for (size_t i = 0; i < cells->childCount(); ++i)
        fillCell(*cells->child(i), static_cast<int32_t>(i) + row * m_numOfRow);
    return cells;
}

void BagView::fillCell(engine::GameObject& cell, int32_t p) {
    engine::ui::Button* button = ItemCell::resetButton(cell);
    const auto& cells = usedSlot();
    // Past the last slot the cell is locked and a tap leads to the shop. With 10 slots these are
    // cells 10 and 11 of the third row and both rows after it.
    if (p < 0 || static_cast<size_t>(p) >= cells.size()) {
        setActive(cell, "lock", true);
        ItemCell::hide(cell);
        if (button)
            button->onClick().add([] {
                if (GameView* view = hud()) view->showMainShop();
            });
        return;
    }
    setActive(cell, "lock", false);
    const slotItem& s = cells[static_cast<size_t>(p)];
    // A negative m_Dataidx marks an empty slot; it is unlocked but shows no item and gets no tap
    // action here.
    const kro::Common::MaterialData* data = s.m_Dataidx >= 0 ? ItemCell::definitionOf(s.m_Dataidx) : nullptr;
    if (!data) {
        ItemCell::hide(cell);
        return;
    }
    // A negative durability means the item has none to show.
    ItemCell::show(cell, *data, s.m_num, true,
                   s.m_Durability >= 0 ? std::optional<int32_t>(s.m_Durability) : std::nullopt);
    if (!button) return;
    // In teammate mode the items the teammate may not take stay visible, but their buttons don't
    // react.
    if (!m_isRole && !ItemCell::teammateMayTake(PlayerData::m_bagData.getMaterialById(s.m_mbIdx).get(), teamData.get()))
        button->setInteractable(false);
    engine::Ref<engine::ui::Image> image(cell.getComponent<engine::ui::Image>());
    // The index and count are captured by value, since a rebuild reassigns the vector that s
    // refers to.
    button->onClick().add([owner = engine::Ref<BagView>(this), image, idx = s.m_mbIdx, num = s.m_num] {
        if (auto* view = owner.get()) view->showDetail(image.get(), idx, num);
    });
}

void BagView::showDetail(engine::ui::Image* cellImage, int32_t idx, int32_t num) {
    // The old cell gets its plain sprite back before the reference moves to the new one; in the
    // other order the earlier highlight would stay.
    setSprite(m_curSelectSlotImg, m_SlotunselectImg);
    m_curSelectSlotImg.reset(cellImage);
    setSprite(m_curSelectSlotImg, m_slotSelectImg);
    m_seleSlotIndex = num;
    kro::AudioManager::playAudio("au_Click");
    const BagData& bag = PlayerData::m_bagData;
    auto mb = (m_curPage == page_mission ? bag.m_taskGoods : bag.m_normalGoods).find(idx);
    // An item no longer among the page's goods opens no popup, though its cell is already
    // highlighted.
    if (!mb) return;
    m_curSelectedMaterial = mb;
    startRepairLessonFor(*mb);
    showDetail(mb);
}

void BagView::showDetail(const std::shared_ptr<MaterialBase>& mb) {
    if (!mb) return;
    showItem(mb, true);
    pointAtDetailAction();
}

void BagView::keyNormal() {
    kro::AudioManager::playAudio("au_Click");
    setSprite(m_btnNormal, m_select);
    setSprite(m_btnTask, m_unselect);
    // The page is set before reloadData, which picks the goods to rebuild by it.
    m_curPage = page_normal;
    reloadData();
}

void BagView::keyTask() {
    kro::AudioManager::playAudio("au_Click");
    m_curPage = page_mission;
    setSprite(m_btnNormal, m_unselect);
    setSprite(m_btnTask, m_select);
    reloadData();
}

void BagView::keyExit() {
    kro::AudioManager::playAudio("au_Click");
    kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_bag, false);
}

void BagView::bulletsChanged() {
    updateRoleAttribute();
    reloadData();
}

void BagView::showBagFull(const std::string& text) { showToast(text); }
