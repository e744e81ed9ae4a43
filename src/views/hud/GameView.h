// The in-game HUD: joysticks, weapon slots, bars, toasts, the death panel. One view while a game runs;
// the game controller holds it (GameControl::m_gameView).
//
// So far it offers what the player state and the game controller call: the damage effect, the death
// panel and the toasts. Until the HUD's widgets exist the effect and the panel show nothing, the
// delayed toast keeps its text and the default toast shows on the HUD's child "Canvas" when it has one.
#pragma once

#include <string>

#include "engine/scene/Component.h"

class GameView : public engine::Component {
public:
    std::string m_curShowItemDes;  // the text of the pending delayed toast

    // Plays the HUD's damage effect.
    void showDamageEffect();
    // Opens the death panel, from which the player revives at home.
    void ShowRoleDiedPancel();
    // Shows the text at once as a toast (white, font size 20, over "ui/Toast").
    void showDefaultToast(const std::string& msg);
    // The same toast on the child "Canvas" of any view's object; nothing when it has none.
    static void showDefaultToastOn(engine::GameObject& view, const std::string& msg);
    // Keeps the text and, after delayTime seconds, shows it as a toast whose background fits the text.
    void showDefaultToastHeightWithText(const std::string& msg, float delayTime);
};
