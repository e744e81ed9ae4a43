// The world map dialog (kind ui_view_dialg_BigMap, template "Prefabs/view/BigMapView"): the unlocked maps
// to travel to, and, before the player leaves home, the expedition preparation page (toPickup). Opened by
// the HUD; the view stack owns it until it closes.
//
// So far it holds what its opener sets before its first frame; the map and the page come with the
// dialog's own code.
#pragma once

#include "framework/BaseUI.h"

class bigMap : public kro::UI::BaseUI {
public:
    bool toPickup = false;  // opens on the expedition preparation page
};
