// The bag grid that the pick-up dialog (CollectView) and the trade dialog (ShopView) show beside their
// goods: the bag's cells, how one cell draws, the recycling list's rows, the item detail popup and its
// discard button. Stateless; each dialog keeps its own cells and selection.
//
//   BagGrid::fillRowsBy(m_listView.get(), {this, &ShopView::ScrollCellNum}, {this, &ShopView::scrollListItem});
//   BagGrid::bagSlots(m_normalSlot);                       // from the bag model
//   BagGrid::showCell(*row->child(i), m_usedSlot[index]);
//
// A cell has "icon", "Text" (the count), "stars" (the star marks), the durability bar "njdbg" / "njd" and,
// in bag rows, "lock". The detail popup has "bg" with "iconBg" ("icon" and the blueprint frame "bg"),
// "name", "dis", "btn_equip" and "btn_unequip".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "framework/ResultDelegate.h"
#include "framework/ScrollList.h"
#include "state/MaterialBase.h"
#include "views/trade/slotItem.h"

class BagGrid {
public:
    // The list's rows counted and built by the dialog in place of the list's own callbacks.
    static void fillRowsBy(kro::UI::ScrollList* list, kro::ResultDelegate<int32_t>::Listener count,
                           kro::ResultDelegate<engine::GameObject*, kro::UI::TabviewView*, int32_t>::Listener row);
    // A row of the list to fill: a parked one or a new one, at scale 1, each cell's taps cleared.
    static engine::GameObject* rowOf(kro::UI::ScrollList* list, kro::UI::TabviewView* tabview, int32_t row);
    // Rows for the cells, perRow to a row, the last one partly filled.
    static int32_t rowsFor(size_t cells, int32_t perRow);

    // One cell per bag slot (empty cells for free slots): each stack cut into full stacks and the rest,
    // a weapon's or piece of equipment's wear with its first full cell.
    static void bagSlots(std::vector<slotItem>& out);
    // The cell's picture, count, stars and wear bar; all hidden for an empty cell.
    static void showCell(engine::GameObject& cell, const slotItem& slot);

    // Shows the popup for the bag item, its box sliding down from 500 above in seconds with the
    // overshooting ease (on unscaled time when unscaled); false when there is nothing to show.
    static bool showDetail(engine::GameObject* panel, const MaterialBase& item, float seconds, bool unscaled);
    // The discard button: a weapon or piece of equipment in use leaves its slot, the store and the bag
    // whole; anything else loses cellCount (the count of the cell tapped).
    static void discard(const std::shared_ptr<MaterialBase>& item, int32_t cellCount);
};
