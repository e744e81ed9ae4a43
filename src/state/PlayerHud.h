// What the player state shows on the in-game HUD: the damage effect, the death panel, the list of goods
// stored on arrival at home, and the messages about the saves (which, outside a game, show over the
// title screen's dialogs). The state layer owns this interface and calls only it; the game
// installs the HUD's side at start-up (game::installGameLinks), which passes each call to the HUD of
// the running game. Until then, and whenever no HUD is open, nothing shows.
//
//   PlayerHud::current().showDamage();
#pragma once

#include <memory>
#include <string>
#include <string_view>

class PlayerHud {
public:
    virtual ~PlayerHud() = default;

    // The HUD's damage effect (GameView::showDamageEffect).
    virtual void showDamage() = 0;
    // The death panel, from which the player revives at home (GameView::ShowRoleDiedPancel).
    virtual void showDeathPanel() = 0;
    // The text as a toast that fits it, after delaySeconds (GameView::showDefaultToastHeightWithText).
    virtual void showToast(const std::string& text, float delaySeconds) = 0;
    // A message about the saves (a key of SaveMessages) in the player's language, on the HUD while a
    // game runs, else over the top view (GameControl::showSaveMessage).
    virtual void showSaveMessage(std::string_view textKey) = 0;

    // The installed HUD side; one that shows nothing until the game installs its own.
    static PlayerHud& current();
    // Replaces the installed side; null puts back the one that shows nothing.
    static void install(std::unique_ptr<PlayerHud> hud);
};
