// The HUD's quick-use bar: the button shows the current quick-use item with its count in the bag and eats
// it on a tap; the list offers the other foods, then the medicines, best first. Hidden at home. With it
// the eat lesson's picture. A part of GameView, which forwards the game's calls.
#pragma once

#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
}
class GameView;
struct HudWidgets;

class HudQuickUseBar {
public:
    HudQuickUseBar(GameView& hud, const HudWidgets& widgets) : m_hud(hud), m_w(widgets) {}

    void answer();
    void updateQuickUseView();
    // Hidden at home; away, the best food (else the best medicine) becomes the current item.
    void flushQuickUseBtn(bool isInHome);
    // Open or close the list under the quick-use button trs; keySpread refreshes it first.
    void keySpread(engine::GameObject* trs);
    void keySpreadQuickUsedSelect(engine::GameObject* trs);
    void hideTeachEatImg();
    // The eat lesson's picture, after 1 s for 2 s.
    void showTechEatImg();

private:
    // The quick-use button's tap: eats or drinks the current item.
    void useQuickItem();
    engine::Routine eatLessonPicture();

    GameView& m_hud;
    const HudWidgets& m_w;
};
