/*
 * Sets the dialog kind before loading; a result of another type becomes null.
 */
#include "story/ItemDesDialog.h"

#include "framework/UIManager.h"

ItemDesDialog* ItemDesDialog::open() {
    kro::UI::UIManager::setNextDialg(kro::UI::ui_view_dialog_itemDes);
    return dynamic_cast<ItemDesDialog*>(kro::UI::UIManager::LoadDialg(nullptr));
}
