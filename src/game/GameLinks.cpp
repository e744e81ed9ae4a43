/*
 * Lets lower layers reach the running game through interfaces and callbacks they own. The adapters
 * hold no state: they look up the current GameView or GameControl at the moment of the call and
 * forward to it. The links can therefore be installed before a scene exists and stay valid when
 * the view or control is replaced.
 */
#include "game/GameLinks.h"

#include <memory>
#include <string>

#include "actors/teammates/TeammateManager.h"
#include "framework/CustomButtonTwo.h"
#include "framework/UIManager.h"
#include "services/talkingDataSdk.h"
#include "state/PlayerHud.h"
#include "state/PlayerWorld.h"
#include "story/StoryTasks.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"

namespace game {

namespace {

// The HUD of the running game, or null.
GameView* gameView() { return GameView::current(); }

class HudOfTheGame final : public PlayerHud {
public:
    void showDamage() override {
        if (auto* view = gameView()) view->showDamageEffect();
    }
    void showDeathPanel() override {
        if (auto* view = gameView()) view->ShowRoleDiedPancel();
    }
    void showToast(const std::string& text, float delaySeconds) override {
        if (auto* view = gameView()) view->showDefaultToastHeightWithText(text, delaySeconds);
    }
    // The save message goes through GameControl, not the GameView, so it depends on a different
    // object being there than the other three calls.
    void showSaveMessage(std::string_view textKey) override {
        if (auto* control = GameControl::s_Instance()) control->showSaveMessage(textKey);
    }
};

class WorldOfTheGame final : public PlayerWorld {
public:
    bool isRunning() const override {
        auto* control = GameControl::s_Instance();
        return control && control->gameState() == Game_State_runing;
    }
    bool canGrantPurchases() const override { return GameControl::s_Instance() != nullptr; }
    bool isAtHome() const override {
        auto* control = GameControl::s_Instance();
        return control && control->isInHome();
    }
    // Without a GameControl the purchase is not granted and the caller is not told, so
    // canGrantPurchases has to be asked first.
    void grantPurchase(int32_t shopId) override {
        if (auto* control = GameControl::s_Instance()) control->buySuccess(shopId);
    }
    void saveTeammates() override { TeammateManager::saveTeammate(); }
    void showWayToTheBoat() override {
        if (auto* control = GameControl::s_Instance()) control->tasks().showWayToTheBoat();
    }
    void startShipPassage() override {
        if (auto* control = GameControl::s_Instance()) control->tasks().startShipPassage();
    }
};

}  // namespace

void installGameLinks() {
    PlayerHud::install(std::make_unique<HudOfTheGame>());
    PlayerWorld::install(std::make_unique<WorldOfTheGame>());
    // Stored as a lookup rather than a pointer, so a button gets the view that is current when it
    // asks, or null.
    kro::UI::CustomButtonTwo::s_findHud = []() -> kro::UI::CustomButtonTwo::Hud* { return gameView(); };
    // Opening the attack lesson is an analytics step.
    kro::UI::UIManager::onTeachStep = [](const std::string& step) {
        if (auto* td = talkingDataSdk::_instance()) td->teachData(step);
    };
}

}  // namespace game
