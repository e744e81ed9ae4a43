// The recycling list as the dialogs place it: a TabviewView whose own callbacks answer a fixed number of
// equal rows (mCellItemNum rows of mCellItemSize) and make each row from one template, taking a parked
// row first. The dialogs unsubscribe cellNumber and tabCellAtIndex and subscribe their own count and row
// callbacks before their first reload; the fixed row size stays. A component, set up in templates:
//
//   { "type": "ScrollList", "arrangement": 1, "mCellItem": "Prefabs/view/BagCell",
//     "mCellItemSize": [100, 100], "mCellItemNum": 20 }
#pragma once

#include "engine/resources/FieldReaders.h"
#include "framework/TabviewView.h"

namespace kro::UI {

class ScrollList : public TabviewView {
public:
    engine::TemplateRef mCellItem;     // the row template
    engine::Vec2 mCellItemSize{};      // every row's size, canvas units
    int32_t mCellItemNum = 0;          // the number of rows

    int32_t cellNumber();
    engine::Vec2 cellSize(int32_t idx);
    // A parked row, or a new instance of mCellItem below the content; not filled.
    engine::GameObject* tabCellAtIndex(TabviewView* tabview, int32_t idx);
    // Puts the owner's row count and row callbacks in place of the list's own; the row size stays.
    void fillRowsBy(ResultDelegate<int32_t>::Listener count,
                    ResultDelegate<engine::GameObject*, TabviewView*, int32_t>::Listener row);

    void awake() override;
    // Registers the list's callbacks in the editor's inspector; the game has no such editor, so it
    // does nothing.
    void registerDelegateOnEditor() {}
};

}  // namespace kro::UI
