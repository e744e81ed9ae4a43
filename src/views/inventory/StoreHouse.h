// The storehouse and character dialog (kind ui_view_dialg_storehouse, template "Prefabs/view/storehouse"):
// at home, the owned items beside the player's own character panel (m_isRole), or the teammate's being
// talked to. Opened by the HUD's bag and head buttons at home and by the teammate talk; the view stack
// owns it until it closes.
//
// So far it holds what its openers set before its first frame; its pages come with the dialog's own
// code.
#pragma once

#include "framework/BaseUI.h"

class StoreHouse : public kro::UI::BaseUI {
public:
    bool m_isRole = true;  // the player's own storehouse; false for a teammate's
};
