/*
 * Opens the pick-up dialog through the view stack and casts the result to the PickUpDialog
 * interface, giving null when it does not implement it.
 */
#include "world/PickUpDialog.h"

#include "framework/UIManager.h"

PickUpDialog* PickUpDialog::open() {
    return dynamic_cast<PickUpDialog*>(kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_collectView, nullptr));
}
