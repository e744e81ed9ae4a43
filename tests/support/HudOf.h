// The HUD a game controller holds, as the view it is (the controller keeps it as the model's GameHud).
#pragma once

#include "views/hud/GameView.h"
#include "world/GameControl.h"

// The widgets of a bare HUD a test composes without the template.
struct HudTestAccess {
    static HudWidgets& widgets(GameView& hud) { return hud.m_w; }
};

namespace testing_support {

inline HudWidgets& widgetsOf(GameView& hud) { return HudTestAccess::widgets(hud); }

inline GameView* hudOf(const GameControl* control) {
    return control ? dynamic_cast<GameView*>(control->hud()) : nullptr;
}

}  // namespace testing_support
