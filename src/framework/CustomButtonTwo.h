// The HUD's walk/run toggle: a press-and-release button that falls back to walking whenever it is
// enabled again. On enabling, when the game has a HUD and the button's image shows a sprite other than
// the HUD's walking sprite, the image takes the walking sprite and the HUD resets to walking.
//
// The game tells the button where its HUD is at start-up (game::installGameLinks); the button asks each
// time, so a HUD that is gone is never called:
//
//   kro::UI::CustomButtonTwo::s_findHud = [] { auto* gc = GameControl::s_Instance(); return gc ? gc->hud() : nullptr; };
//
// A component; the image is the button's target graphic.
#pragma once

#include <functional>

#include "engine/render/Sprite.h"
#include "framework/CustomButton.h"
#include "framework/ProcessStatic.h"

namespace kro::UI {

class CustomButtonTwo : public CustomButton {
public:
    // What the toggle needs of the HUD.
    class Hud {
    public:
        virtual ~Hud() = default;
        virtual engine::SpritePtr walkStateImg() const = 0;
        virtual void resetRunOrWalk() = 0;
    };
    // The HUD of the running game, or null; unset until the game installs it.
    static inline std::function<Hud*()> s_findHud;
    static inline const kro::ProcessStatic<std::function<Hud*()>> s_findHudAtStart{s_findHud};

    void onEnable() override;
};

}  // namespace kro::UI
