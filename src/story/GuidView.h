// The lessons' guide overlay on the template "Prefabs/teachPanel": a shade over the screen that lets taps
// through, an arrow beside the control a lesson points at and a text panel with the lesson's words. The
// view that shows a lesson creates it under its own canvas, keeps it (mTeachPanel) and destroys it when
// the lesson step ends.
//
//   guide->setTargetObject(button, canvas, false, false);
//   guide->setDescrib(text, 0.3f, false);          // shows after 0.3 s of game time
//   guide->setTextPanelPos({150, 0});
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class GuidView : public engine::Component {
public:
    engine::Ref<engine::GameObject> mTxtPanel;  // the text panel
    engine::Ref<engine::ui::Text> mDescrib;     // its text
    engine::Ref<engine::GameObject> mArrow;     // the arrow
    engine::Ref<engine::GameObject> mTarget;    // the highlighted control

    // Points at obj on the canvas mCanvas: the arrow stands above the target; hastweener: obj is still
    // moving; isShow: the arrow shows at once.
    void setTargetObject(engine::GameObject* obj, engine::ui::RectTransform& mCanvas, bool hastweener, bool isShow);
    // The guide's text, shown after delay seconds of game time; special: another presentation (none yet).
    void setDescrib(const std::string& text, float delay, bool special);
    // Moves the text panel to a place in the canvas.
    void setTextPanelPos(engine::Vec2 position);

    void update() override;

private:
    float m_showIn = -1;  // seconds until the text shows; below 0 when it is shown
};
