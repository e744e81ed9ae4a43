/*
 * Turns the bag model into grid cells for the dialogs that show it, and carries out the detail
 * popup and discard that go with them. bagSlots flattens the goods of PlayerData::m_bagData into
 * slotItem records, rowsFor counts the rows they need, rowOf supplies a cleared row and showCell
 * draws one record into one cell. Each record carries its item's m_idx, by which a dialog can find
 * the item again for showDetail and discard. Nothing is kept here between calls, but discard
 * changes the bag, so the caller has to rebuild its cells afterwards.
 */
#include "views/trade/BagGrid.h"

#include <algorithm>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/Draw.h"
#include "state/Equip.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "views/ViewHelpers.h"
#include "views/inventory/ItemCell.h"

using kro::Common::MaterialData;

namespace {

constexpr float kSlideHeight = 500;

using viewkit::setActive;

}  // namespace

void BagGrid::fillRowsBy(kro::UI::ScrollList* list, kro::ResultDelegate<int32_t>::Listener count,
                         kro::ResultDelegate<engine::GameObject*, kro::UI::TabviewView*, int32_t>::Listener row) {
    // The list registers its own two methods as callbacks; they come off before the dialog's go
    // on, so that only the dialog answers for counts and rows.
    if (!list) return;
    list->fCellNumber -= {list, &kro::UI::ScrollList::cellNumber};
    list->fcellAtIndex -= {list, &kro::UI::ScrollList::tabCellAtIndex};
    list->fCellNumber += std::move(count);
    list->fcellAtIndex += std::move(row);
}

engine::GameObject* BagGrid::rowOf(kro::UI::ScrollList* list, kro::UI::TabviewView* tabview, int32_t row) {
    engine::GameObject* o = list ? list->tabCellAtIndex(tabview, row) : nullptr;
    if (!o) return nullptr;
    o->transform().setLocalScale({1, 1, 1});
    for (size_t i = 0; i < o->childCount(); ++i)
        if (auto* b = o->child(i)->getComponent<engine::ui::Button>()) b->onClick().removeAll();
    return o;
}

// Rounds up: 7 cells at 3 to a row give 2 full rows and 1 more, so 3, and no cells give 0. perRow
// must not be 0.
int32_t BagGrid::rowsFor(size_t cells, int32_t perRow) {
    const auto n = static_cast<int32_t>(cells);
    return n / perRow + (n % perRow > 0 ? 1 : 0);
}

void BagGrid::bagSlots(std::vector<slotItem>& out) {
    const auto& bag = PlayerData::m_bagData;
    out.assign(static_cast<size_t>(std::max(bag.Slots(), 0)), slotItem{});
    size_t next = 0;
    for (const auto& mb : bag.m_normalGoods) {
        const MaterialData* data = ItemCell::definitionOf(mb->m_matIdx);
        // An item without a definition takes no cell, and next stays where it is, so no gap is
        // left.
        if (!data) continue;
        const int32_t capacity = std::max(data->m_Capacity, 1);
        const ItemAttr* attr = ItemAttr::of(*mb);
        bool first = true;
        // With 25 items and a capacity of 10, left runs 25, 15, 5 and the cells hold 10, 10 and 5.
        for (int32_t left = mb->m_num; left > 0; left -= capacity) {
            slotItem cell{mb->m_matIdx, -1, std::min(left, capacity), mb->m_idx};
            if (attr && first && left >= capacity) cell.m_Durability = attr->m_curDurability;
            first = false;
            // Cells beyond the bag's slot count are appended rather than dropped, so out can end
            // up longer than Slots().
            if (next < out.size())
                out[next] = cell;
            else
                out.push_back(cell);
            ++next;
        }
    }
}

void BagGrid::showCell(engine::GameObject& cell, const slotItem& slot) {
    const MaterialData* data = slot.m_Dataidx >= 0 ? ItemCell::definitionOf(slot.m_Dataidx) : nullptr;
    if (!data) {
        ItemCell::hide(cell);
        return;
    }
    ItemCell::show(cell, *data, slot.m_num, true,
                   slot.m_Durability >= 0 ? std::optional<int32_t>(slot.m_Durability) : std::nullopt);
}

bool BagGrid::showDetail(engine::GameObject* panel, const MaterialBase& item, float seconds, bool unscaled) {
    const MaterialData* data = ItemCell::definitionOf(item.m_matIdx);
    if (!panel || !data) return false;
    panel->setActive(true);
    if (engine::GameObject* bg = panel->find("bg")) {
        engine::tween::complete(*bg, false);  // a slide still running ends in place first
        // Read only after the running slide was ended: a height taken in mid-slide would become
        // the new resting place, and the box would settle too high.
        const engine::Vec3 at = bg->transform().localPosition();
        bg->transform().setLocalPosition({at.x, at.y + kSlideHeight, at.z});
        auto slide = engine::tween::localMoveY(*bg, at.y, seconds).ease(engine::Ease::outBack);
        if (unscaled) slide.unscaled();
    }
    engine::GameObject* icon = panel->findDeep("icon");
    if (auto* img = icon ? icon->getComponent<engine::ui::Image>() : nullptr)
        img->setSprite(engine::Sprite::load(data->m_icon));
    setActive(panel->findDeep("iconBg") ? panel->findDeep("iconBg")->find("bg") : nullptr,
              dynamic_cast<const Draw*>(&item) != nullptr);
    if (auto* name = panel->findDeep("name")) name->getComponent<engine::ui::Text>()->setText(data->m_Name);
    std::string des = data->m_Describ;
    std::replace(des.begin(), des.end(), '#', '\n');
    if (auto* dis = panel->findDeep("dis")) dis->getComponent<engine::ui::Text>()->setText(des);
    setActive(panel->findDeep("btn_equip"), false);
    setActive(panel->findDeep("btn_unequip"), false);
    return true;
}

void BagGrid::discard(const std::shared_ptr<MaterialBase>& item, int32_t cellCount) {
    if (!item) return;
    auto& bag = PlayerData::m_bagData;
    ItemAttr* attr = ItemAttr::of(*item);
    // Only an item in use needs to be taken off first; the rest just loses the tapped cell's
    // count.
    if (!attr || !attr->m_isUsed) {
        bag.removeMaterial(item->m_idx, cellCount, false);
        return;
    }
    if (dynamic_cast<Weapon*>(item.get())) {
        for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot)
            if (PlayerData::getUsedWeapon(slot) == item->m_idx) {
                PlayerData::setUsedWeapon(slot, -1, true);
                break;
            }
    } else if (dynamic_cast<Equip*>(item.get())) {
        // Equipment kinds count from 1 and their slots from 0, so kind 1 empties slot 0.
        PlayerData::setUsedEquip(static_cast<int32_t>(item->getType()) - 1, -1);
    }
    attr->m_isUsed = false;
    playerMaterialManager::Intance().RemoveMaterial(*item);
    bag.removeMaterial(item->m_idx, item->m_num, false);
}
