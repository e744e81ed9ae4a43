/*
 * Places a touch-catching mask over a view, closes its hole in on a lesson's target and unfolds
 * the lesson's text beside it. A view opens the overlay, then setTargetObject starts the highlight
 * at once or, while the target still moves, leaves it to updateClip. Clip, pointer and mask meet
 * on the target: animateClip sizes the clip, movePointer follows the clip's place, and
 * clipScaleEnd lets touches through. update keeps the mask on the moving clip, measures again
 * after a wait, and ends the overlay or forces it to settle when the target fails. setDescrib
 * times its text by the highlight's state, so it belongs after setTargetObject.
 */
#include "story/GuidView.h"

#include "engine/anim/UISkeleton.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/LayerTypes.h"
#include "story/GuideHighlightMask.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<GuidView>("GuidView")
        .field("mArrow", &GuidView::mArrow)
        .field("mDescrib", &GuidView::mDescrib)
        .field("mTxtPanel", &GuidView::mTxtPanel)
        .field("mClip", &GuidView::mClip)
        .field("mMaskPanel", &GuidView::mMaskPanel)
        .field("delatTime", &GuidView::delatTime);
});

namespace {

constexpr float kMoveSeconds = 0.5f;    // the hole and the pointer reach the target
constexpr float kTextSeconds = 0.3f;    // the text panel unfolds or fades in
constexpr float kWideStart = 30;        // a first highlight closes in from thirty times the target
constexpr float kRemeasureStart = 15;   // a new measure, from fifteen times
constexpr float kSpecialTextHide = 10;  // hideClolorA after a special text

}  // namespace

GuidView* GuidView::open(engine::GameObject& view, engine::Ref<engine::GameObject>& teachPanel) {
    engine::GameObject* canvas = view.find("Canvas");
    if (!canvas) {
        engine::log::warn("{} has no Canvas for a lesson's guide", view.name());
        return nullptr;
    }
    engine::GameObject* overlay = view.engine().instantiate(kTemplate, canvas);
    auto* guide = overlay ? overlay->getComponent<GuidView>() : nullptr;
    if (!guide) return nullptr;
    // The old overlay goes only once the new one exists, so a failure above leaves the lesson on
    // screen untouched.
    close(teachPanel);
    overlay->transform().setLocalPosition({0, 0, 0});
    overlay->transform().setLocalScale({1, 1, 1});
    teachPanel.reset(overlay);
    return guide;
}

void GuidView::close(engine::Ref<engine::GameObject>& teachPanel) {
    if (engine::GameObject* overlay = teachPanel.get()) overlay->engine().destroy(overlay);
    teachPanel.reset();
}

GuidView* GuidView::of(const engine::Ref<engine::GameObject>& teachPanel) {
    engine::GameObject* overlay = teachPanel.get();
    // targetLost destroys the overlay without clearing the view's reference, so an overlay already
    // on its way out must not be handed back as a live guide.
    return overlay && !overlay->isDestroying() ? overlay->getComponent<GuidView>() : nullptr;
}

engine::ui::RectTransform* GuidView::canvasOf(const engine::GameObject& view) {
    engine::GameObject* canvas = view.find("Canvas");
    return canvas ? &engine::ui::RectTransform::of(*canvas) : nullptr;
}

void GuidView::point(engine::GameObject* target, const engine::GameObject& view) {
    if (engine::ui::RectTransform* canvas = canvasOf(view)) setTargetObject(target, *canvas, false, false);
}

void GuidView::awake() {
    if (!mMaskPanel) mMaskPanel.reset(gameObject().getComponentInChildren<kroUI::GuideHighlightMask>());
}

void GuidView::setTargetObject(engine::GameObject* obj, engine::ui::RectTransform& mCanvas, bool hastweener,
                               bool isShow) {
    m_Canvas.reset(&mCanvas.gameObject());
    mTarget.reset(obj);
    m_pointed = true;
    auto* mask = mMaskPanel.get();
    if (!mask) return;
    // Touches stay caught from here until clipScaleEnd, and the count restarts so that each new
    // target gets the full kSettleTimeout.
    mask->disTouch = true;
    m_caughtFor = 0;
    if (targetLost()) return;
    if (hastweener || placementMoving(*obj)) {
        // A highlight still closing in on an earlier target would open its hole there.
        if (engine::GameObject* clip = mClip.get()) engine::tween::kill(*clip);
        // With the flag off, update no longer has the mask follow the clip, and setDescrib counts
        // the longer wait of 1 s.
        mUpdateclip = false;
        mask->setClip(mClip.get(), false);
        // Without a caller to measure again, the guide does so once the target stands.
        m_awaitSettle = !hastweener;
        return;
    }
    m_awaitSettle = false;
    // Even with isShow the tween runs from the target's size to the same size, so touches are
    // still held for delatTime + 0.5 s, 1 s by default.
    animateClip(isShow ? 1 : kWideStart);
    movePointer();
}

// Walks from the target up to the canvas, which is left out itself: a panel sliding in carries its
// button along though the button has no tween of its own.
bool GuidView::placementMoving(const engine::GameObject& obj) const {
    const engine::GameObject* canvas = m_Canvas.get();
    for (const engine::GameObject* o = &obj; o && o != canvas; o = o->parent())
        if (engine::tween::isTweening(*o)) return true;
    return false;
}

void GuidView::updateClip() {
    // Cleared first, or update would measure again every frame and restart the closing hole.
    m_awaitSettle = false;
    if (!mTarget || !mMaskPanel) return;
    if (targetLost()) return;
    animateClip(kRemeasureStart);
    movePointer();
}

// Callers must have checked mMaskPanel, which is used here untested.
void GuidView::animateClip(float startScale) {
    engine::GameObject* clip = mClip.get();
    engine::GameObject* target = mTarget.get();
    if (!clip || !target) return;
    const engine::Rect bounds = engine::ui::RectTransform::of(*target).worldBounds();
    const engine::Vec2 own = engine::ui::RectTransform::of(*clip).rect().size();
    const engine::Vec2 size = engine::ui::RectTransform::of(*target).rect().size();
    // The scale is the target's size over the clip's own: a 100 x 100 clip on a 200 x 50 target
    // ends at (2, 0.5) and, from kWideStart, begins at (60, 15). A clip side of zero keeps the
    // factor 1 instead of dividing by it.
    const engine::Vec3 scale{own.x > 0 ? size.x / own.x : 1, own.y > 0 ? size.y / own.y : 1, 1};
    clip->transform().setPosition({bounds.center().x, bounds.center().y, 0});
    clip->transform().setLocalScale(scale * startScale);
    // An earlier tween left running would pull the scale its own way and could report the end too
    // soon.
    engine::tween::kill(*clip);
    // The tween may outlast the overlay; the reference is then empty and the end is skipped.
    engine::Ref<GuidView> self(this);
    engine::tween::scale(*clip, scale, kMoveSeconds).delay(delatTime).onComplete([self] {
        if (auto* v = self.get()) v->clipScaleEnd();
    });
    mUpdateclip = true;
    mMaskPanel->setClip(clip, true);
}

// Reads the clip's position, so it must run after animateClip has put the clip on the target. The
// point is turned into the arrow's parent space because the tween moves the local position.
void GuidView::movePointer() {
    engine::GameObject* arrow = mArrow.get();
    engine::GameObject* clip = mClip.get();
    if (!arrow || !clip || !arrow->parent()) return;
    const engine::Vec3 at = arrow->parent()->transform().inverseTransformPoint(clip->transform().position());
    engine::tween::localMove(*arrow, {at.x, at.y, 0}, kMoveSeconds).delay(delatTime);
}

void GuidView::clipScaleEnd() {
    mUpdateclip = false;
    if (auto* mask = mMaskPanel.get()) mask->disTouch = false;
}

void GuidView::setDescrib(const std::string& msg, float delay, bool isSpecial) {
    engine::ui::Text* text = mDescrib.get();
    if (!text) return;
    text->setText(msg);
    engine::GameObject* panel = mTxtPanel.get();
    if (!panel) return;
    engine::tween::kill(*panel);
    if (!isSpecial) {
        panel->transform().setLocalScale({1, 0, 1});
        // With delatTime 0.5 and delay 0.3 the text starts after 1.3 s, 0.3 s after the highlight
        // ends at 1 s; with no highlight running it starts after 1.8 s.
        const float wait = delatTime + (mUpdateclip ? 0.5f : 1.0f) + delay;
        engine::tween::scaleY(*panel, 1, kTextSeconds).delay(wait);
        return;
    }
    // An earlier normal text may have left the panel folded at height 0, where a fade would show
    // nothing.
    panel->transform().setLocalScale({1, 1, 1});
    auto* image =
        text->gameObject().parent() ? text->gameObject().parent()->getComponent<engine::ui::Image>() : nullptr;
    for (engine::ui::Graphic* g : {static_cast<engine::ui::Graphic*>(text), static_cast<engine::ui::Graphic*>(image)}) {
        if (!g) continue;
        g->setAlpha(0);
        engine::tween::fade(*g, 1, kTextSeconds);
    }
    invoke("hideClolorA", kSpecialTextHide);
}

void GuidView::setTextPanelPos(engine::Vec2 pos) {
    if (auto* panel = mTxtPanel.get()) panel->transform().setLocalPosition({pos.x, pos.y, 0});
}

void GuidView::setMaskColor(engine::Color color) {
    if (auto* mask = mMaskPanel.get()) mask->setColor(color);
}

void GuidView::setArrowAnimation(const std::string& anima) {
    engine::GameObject* arrow = mArrow.get();
    auto* skeleton = arrow ? arrow->getComponent<engine::UISkeleton>() : nullptr;
    if (!skeleton) return;
    // Name and loop are stored even when the skeleton is not valid yet; the state is touched only
    // when it is.
    skeleton->m_animationName = anima;
    skeleton->m_loop = true;
    if (skeleton->valid()) skeleton->state().setAnimation(0, anima, true);
}

// More than a test: on true the overlay is already being destroyed, so callers must return at
// once. A control that is not interactable counts as lost too, since the lesson could not be
// followed; a target without a Selectable only has to be active.
bool GuidView::targetLost() {
    engine::GameObject* target = mTarget.get();
    const auto* control = target ? target->getComponent<engine::ui::Selectable>() : nullptr;
    if (target && target->activeInHierarchy() && (!control || control->interactable())) return false;
    engine::log::warn(
        "the lesson's guide has no target it can point at ({}); the lesson step ends",
        target ? target->name() + (target->activeInHierarchy() ? " is locked" : " is hidden") : std::string("none"));
    engine().destroy(&gameObject());
    return true;
}

void GuidView::update() {
    kroUI::GuideHighlightMask* mask = mMaskPanel.get();
    if (!mask) return;
    if (mUpdateclip) mask->setUpdateClip();
    // A target destroyed or hidden under a settled overlay would leave a hole over nothing.
    if (m_pointed && (!mTarget || !mTarget->activeInHierarchy())) {
        targetLost();
        return;
    }
    if (!mask->disTouch) {
        m_caughtFor = 0;
        return;
    }
    // m_awaitSettle is set only along with m_pointed, so the check above has already proved that
    // mTarget exists.
    if (m_awaitSettle && !placementMoving(*mTarget)) {
        updateClip();
        return;
    }
    // Unscaled time keeps counting when the game's time scale is 0. The wait for a sliding target
    // counts too: after 2.5 s of sliding, the 1 s highlight is cut short at 3 s.
    m_caughtFor += engine::Time::unscaledDeltaTime();
    if (m_caughtFor < kSettleTimeout) return;
    engine::log::warn("the lesson's guide waited {} s for its target to settle; it settles now", kSettleTimeout);
    if (engine::GameObject* clip = mClip.get()) engine::tween::kill(*clip);
    animateClip(1);
    // Skips the new tween's delay and run so the clip has its final size now; clipScaleEnd is then
    // called directly, which frees the touches even when there is no clip.
    if (engine::GameObject* clip = mClip.get()) engine::tween::complete(*clip, false);
    movePointer();
    clipScaleEnd();
}
