// The HUD's part of the lessons: the one guide overlay open over the HUD (a GuidView, "Prefabs/
// teachPanel", under the HUD's "Canvas"), each lesson panel that points at a HUD control, the HP, power and
// stamina pages, the attack lesson, the timed pictures and the camera-shake sequence. GameView forwards
// the game's calls; the model reaches them through GameHud. A panel opened while another is open
// replaces it: the HUD never stacks two masks.
//
// Each panel names its target and text, and its end:
//   showMoveTeach       the move stick, until the first move (lesson 0)
//   showChangemapTeach  the change-map button, then m_teach_changeMap, until the map switch (lesson 8)
//   showTeachMap        the mini-map button, until it is tapped (lesson 10, marked by the mini map)
//   teachOpenBag        the bag button, until it is tapped (the bag's equip step follows)
//   excuteComposTeach   the workbench button, until the crafting dialog opens (lesson 5 follows there)
//   showHPPowerTeach    the HP, power and stamina bars, a tap a page (no lesson flag)
//   showNaiJiuDuTeach   the first weapon slot, 4 s (lesson 7)
#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
}
class GameView;
class GuidView;
struct HudWidgets;

class HudLessonPanel {
public:
    HudLessonPanel(GameView& hud, const HudWidgets& widgets) : m_hud(hud), m_w(widgets) {}

    // The by-name operations (the tutorial map's content and delayed calls reach them so).
    void answer();

    // The open overlay (null: none).
    engine::GameObject* teachPanel() const { return mTeachPanel.get(); }
    bool hasTeachPanel() const { return static_cast<bool>(mTeachPanel); }
    void removeTeachPanel();
    void RemoveTeachPanel() { removeTeachPanel(); }
    // Asks the open overlay to measure its target again.
    void updateTeachMask();

    void showMoveTeach();
    void showChangemapTeach();
    void showChangemapTeachTwo();
    void changeMapTeachEnd();
    void showTeachMap();
    void teachOpenBag();
    void teammateTeach();
    void excuteComposTeach();
    void showStateTech();
    void showHPPowerTeach();
    void disHPPowerTeach1();
    void disHPPowerTeach2();
    void disHPPowerTeach3();
    void showNaiJiuDuTeach();
    void cmptTeachNaijiudu();
    void showAtkTeach();
    void AtkTeachEnd();
    void showTechRunImg();
    void showChangeWepon();
    void showShakeRun();
    void showEatTeach() {}
    int32_t shakeNum() const { return m_shakeNum; }

private:
    // A new overlay pointing at target (pointer and text panel shown), or null when the HUD has no canvas.
    GuidView* open(engine::GameObject* target, bool isShow = false);
    // The HUD node of that name (deep), or null.
    engine::GameObject* node(const char* name) const;
    void show(engine::GameObject* o, bool on) const;
    // The HP pages: the panel's own button gets this page's listener alone.
    void pageOnTap(void (HudLessonPanel::*page)());
    engine::Routine moveTeachHandMove();
    engine::Routine showPicture(engine::GameObject* picture, float after, float shown);

    GameView& m_hud;
    const HudWidgets& m_w;
    engine::Ref<engine::GameObject> mTeachPanel;  // the open lesson overlay, or none
    int32_t m_shakeNum = 0;                       // camera shakes of the shake sequence, never reset
};
