// The lessons' guide overlay, the template "Prefabs/teachPanel": a dark mask over the screen with a hole
// over the highlighted control (kroUI::GuideHighlightMask), a pointer moving to it and a text panel with
// the lesson's words. While the highlight moves every touch is caught; once it has settled only touches
// inside the hole get through. The view that shows a lesson creates the overlay under its own "Canvas",
// keeps it (mTeachPanel) and destroys it when the lesson step ends.
//
//   guide->setTargetObject(button, canvas, false, false);   // the hole closes in on the button in 0.5 s
//   guide->setDescrib(text, 0.3f, false);                   // the text unfolds after the hole settles
//   guide->setTextPanelPos({150, 0});
//
// A target still sliding in (hastweener, or a tween moving it) gets its hole once the caller asks with
// updateClip. Two guards keep a lesson from locking the screen: an overlay that still catches every
// touch 3 s (real time) after it was pointed settles on its target by itself, and an overlay whose
// target is missing, destroyed or hidden logs a warning and destroys itself, which ends the lesson step.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
namespace kroUI {
class GuideHighlightMask;
}

class GuidView : public engine::Component {
public:
    static constexpr float kSettleTimeout = 3;  // real seconds an overlay may catch every touch
    static constexpr const char* kTemplate = "Prefabs/teachPanel";

    // A new overlay under the view's node "Canvas" (at its origin, scale 1), kept in teachPanel; the
    // overlay teachPanel held before is destroyed, so a view never stacks two masks. Null, keeping the
    // old one, when the view has no "Canvas" or the template is missing.
    static GuidView* open(engine::GameObject& view, engine::Ref<engine::GameObject>& teachPanel);
    // Destroys the overlay teachPanel holds, if any, and clears it.
    static void close(engine::Ref<engine::GameObject>& teachPanel);
    // The guide of an overlay, or null.
    static GuidView* of(const engine::Ref<engine::GameObject>& teachPanel);
    // The rectangle of the view's node "Canvas", or null.
    static engine::ui::RectTransform* canvasOf(const engine::GameObject& view);
    // Points at target on the view's "Canvas" (no tween, no pointer-first): the common step of the
    // dialogs' lessons.
    void point(engine::GameObject* target, const engine::GameObject& view);

    engine::Ref<engine::GameObject> mArrow;     // the pointer
    engine::Ref<engine::ui::Text> mDescrib;     // the lesson's text; its parent carries the panel's image
    engine::Ref<engine::GameObject> mTxtPanel;  // the text panel
    engine::Ref<engine::GameObject> mClip;      // the highlight rectangle the hole follows
    engine::Ref<kroUI::GuideHighlightMask> mMaskPanel;
    engine::Ref<engine::GameObject> mTarget;   // the highlighted control
    engine::Ref<engine::GameObject> m_Canvas;  // the canvas the overlay lies on
    bool mUpdateclip = false;                  // the highlight animates: the mask follows every frame
    float delatTime = 0.5f;                    // seconds before the highlight and the pointer move

    // Highlights obj; mCanvas is the rectangle of the canvas the overlay lies on. hastweener: obj is
    // still sliding in (the caller calls updateClip once it has settled); isShow: the hole starts at the
    // target's size instead of closing in from thirty times it.
    void setTargetObject(engine::GameObject* obj, engine::ui::RectTransform& mCanvas, bool hastweener, bool isShow);
    // Measures the target again and closes the hole in on it (from fifteen times its size).
    void updateClip();
    // The text: normal, it unfolds after delatTime + 0.5 s + delay while the highlight animates, + 1 s
    // when it does not; special (a page rewritten in place), it fades in at once.
    void setDescrib(const std::string& msg, float delay, bool isSpecial);
    // The text panel at a place (x, y) of the overlay.
    void setTextPanelPos(engine::Vec2 pos);
    void setMaskColor(engine::Color color);
    // The pointer plays the looping animation when it carries a skeleton.
    void setArrowAnimation(const std::string& anima);
    // The end of the highlight's animation: touches pass through the hole from now on.
    void clipScaleEnd();
    void hideClolorA() {}

    void awake() override;
    void update() override;

private:
    // Puts the clip over the target, from start times its size, and animates it to the target's size.
    void animateClip(float startScale);
    void movePointer();
    // The target is gone or hidden: the lesson step ends here.
    bool targetLost();
    // A tween moves obj or one of its parents below the canvas.
    bool placementMoving(const engine::GameObject& obj) const;

    float m_caughtFor = 0;       // real seconds the mask has caught every touch
    bool m_pointed = false;      // a target was given
    bool m_awaitSettle = false;  // measure again once the target stops moving
};
