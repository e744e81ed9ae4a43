// The HUD's quick return home: a 2 s countdown ("Prefabs/returnHome") over the player that moving,
// attacking, a hit or the bag button break off, and the return-home button of field maps. A part of
// GameView, which forwards the game's calls.
#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
class GameView;
struct HudWidgets;

class HudReturnHome {
public:
    HudReturnHome(GameView& hud, const HudWidgets& widgets) : m_hud(hud), m_w(widgets) {}

    void answer();
    void returnHomes();
    // The stop button: hides, and a countdown that may be broken off ends.
    void stopReturnHome();
    // A countdown that may be broken off ends; the stop button stays.
    void breakReturnHome();
    void showReturnHomeButton(bool show);
    void hideStopButton();
    // The countdown running over the player, or none.
    engine::GameObject* countdown() const { return m_curReturnPrefab.get(); }
    // A countdown made elsewhere (a scene's) is the running one.
    void follow(engine::GameObject* countdown);
    // A quick return home is running and may be broken off.
    bool returnCanBreak() const;

private:
    GameView& m_hud;
    const HudWidgets& m_w;
    engine::Ref<engine::GameObject> m_curReturnPrefab;  // the countdown running over the player, or none
};
