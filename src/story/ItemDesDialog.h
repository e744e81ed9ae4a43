// What the story's dialogs use of the item description dialog (itemDesView, kind ui_view_dialog_itemDes,
// "Prefabs/view/itemDesView"): the item to describe and its layout, set right after the dialog opens and
// read on its first frame. The dialog implements it; the view stack owns it.
//
//   if (ItemDesDialog* d = ItemDesDialog::open()) d->describe(36, true, false);
#pragma once

#include <cstdint>

class ItemDesDialog {
public:
    // The item definition; the small layout, or the full one with the recipe panel (hecheng) or the sources.
    virtual void describe(int32_t itemId, bool smallDes, bool hecheng) = 0;

    // Opens the dialog; null when it could not be opened.
    static ItemDesDialog* open();

protected:
    ~ItemDesDialog() = default;
};
