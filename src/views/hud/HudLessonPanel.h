// The HUD's part of the lessons: the overlay of the lesson open over the HUD (a GuidView, "Prefabs/
// teachPanel"), and the change-map lesson. The lessons to come add their HUD operations here; GameView
// forwards the game's calls.
#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
class GameView;
struct HudWidgets;

class HudLessonPanel {
public:
    HudLessonPanel(GameView& hud, const HudWidgets& widgets) : m_hud(hud), m_w(widgets) {}

    // The lesson overlay now open over the HUD (null: none); it goes with removeTeachPanel.
    void setTeachPanel(engine::GameObject* overlay);
    engine::GameObject* teachPanel() const { return mTeachPanel.get(); }
    bool hasTeachPanel() const { return static_cast<bool>(mTeachPanel); }
    void removeTeachPanel();
    // The change-map lesson; its end removes the overlay.
    void showChangemapTeach();
    void changeMapTeachEnd();
    // The lessons that talk cinemas lead into (HP and power, the mini map, switching weapons); they come
    // with the HUD's lessons and show nothing yet.
    void showStateTech() {}
    void showTeachMap() {}
    void showChangeWepon() {}

private:
    GameView& m_hud;
    [[maybe_unused]] const HudWidgets& m_w;
    engine::Ref<engine::GameObject> mTeachPanel;  // the open lesson overlay, or none
};
