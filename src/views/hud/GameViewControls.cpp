// The HUD's controls: the sticks' and buttons' listeners, the run/walk button, the input blocker and the
// attack's cancel area.
#include <algorithm>
#include <utility>

#include "data/Global.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "state/PlayerData.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"
#include "world/Stamina.h"

namespace {

// Connects the HUD's sticks and buttons to listeners given from outside and turns the player's
// input on and off. Stick events pass through wireSticks into delegate lists the HUD owns, while
// button listeners are wrapped here and go straight onto the button. Run or walk is not kept in a
// flag: the sprite on the walk-state button is the state, and the methods that toggle or ask for
// it compare that sprite. The rest answers questions about the layout, such as a release over the
// cancel area or how far the side panels reach into the screen.
void addClick(engine::ui::Button* button, kro::Callback<> listener) {
    if (button) button->onClick().add([listener] { listener(); });
}

// Null both for a missing button and for one whose target graphic is not an Image, so one check is
// enough for the callers.
engine::ui::Image* buttonImage(engine::ui::Button* button) {
    return button ? dynamic_cast<engine::ui::Image*>(button->targetGraphic()) : nullptr;
}

}  // namespace

// The sticks' events go through the HUD's own lists, so a listener can be taken off again.
void GameView::wireSticks() {
    engine::Ref<GameView> owner(this);
    // The relay keeps a pointer to member instead of the list itself: the list is looked up on the
    // live HUD when the event fires, and nothing is touched once the HUD is gone.
    auto relay = [owner](kro::Delegate<> GameView::*list) {
        return [owner, list] {
            if (auto* v = owner.get()) (v->*list)();
        };
    };
    auto relayDir = [owner](kro::Delegate<engine::Vec2> GameView::*list) {
        return [owner, list](engine::Vec2 d) {
            if (auto* v = owner.get()) (v->*list)(d);
        };
    };
    if (auto* stick = m_w.m_moveStick.get()) {
        m_moveKeys = stick->m_keyboardStandIn;
        stick->onMoveStart().add(relay(&GameView::m_moveStart));
        stick->onMoveEnd().add(relay(&GameView::m_moveEnd));
        stick->onMove().add(relayDir(&GameView::m_moveDrag));
    }
    if (auto* stick = m_w.m_atkStick.get()) {
        stick->onMoveStart().add(relay(&GameView::m_atkStart));
        stick->onCancel().add(relay(&GameView::m_atkCancel));
        stick->onMoveEnd().add(relay(&GameView::m_atkEnd));
        stick->onMove().add(relayDir(&GameView::m_atkDrag));
    }
}

void GameView::addCollectBtnDelegate(kro::Callback<> listener) {
    addClick(m_w.m_btnCollectHnad.get(), std::move(listener));
}

void GameView::addOptiondelegate(kro::Callback<> listener) { addClick(m_w.m_optionBtn.get(), std::move(listener)); }

void GameView::addChangeMapBtnClickListener(kro::Callback<> listener) {
    addClick(m_w.m_changeMapBtn.get(), std::move(listener));
}

void GameView::addMinMapShowTrigger(kro::Callback<> listener) { addClick(m_w.m_minMapBtn.get(), std::move(listener)); }

void GameView::addTeammateClickDelegate(kro::Callback<> listener) {
    // The listener is copied for the first button and again for the second, so a click on either
    // runs it.
    addClick(m_w.m_btnTeamHouse.get(), listener);
    addClick(m_w.m_btnTeamMate.get(), listener);
}

void GameView::addGiveClickListener(kro::Callback<> listener) {
    engine::GameObject* panel = m_w.m_teamPancel.get();
    if (!panel) return;
    for (const char* name : {"btn_give", "btn_trea"}) {
        engine::GameObject* o = panel->find(name);
        if (auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr) {
            // Unlike the other add methods this one replaces: after a second call only the newest
            // listener is left on these buttons.
            button->onClick().removeAll();
            addClick(button, listener);
        }
    }
}

// Any sprite other than the walk one counts as running. Without an image the answer is false.
bool GameView::isCurrentMoveFlagISRun() const {
    const auto* image = buttonImage(m_w.m_WalkStateBtn.get());
    return image && image->sprite() != m_w.m_walkStateImg;
}

void GameView::keyRun() {
    kro::AudioManager::playAudio("au_Click");
    // The teaching picture goes at the press itself, even if running is then refused.
    if (auto* picture = m_w.m_teachRunImg.get()) picture->setActive(false);
    auto* gc = GameControl::s_Instance();
    // An empty text means that running is allowed; anything else is the reason shown to the
    // player. The check stands before the sprite swap, so a refusal leaves the mode as it was,
    // whichever way the press would have toggled it.
    if (const std::string why = Stamina::runRefusal(gc ? &gc->stamina() : nullptr); !why.empty()) {
        showDefaultToast(why);
        return;
    }
    auto* image = buttonImage(m_w.m_WalkStateBtn.get());
    if (!image) return;
    // The run sprite turns to walk and any other to run. The listeners are called after the swap,
    // so isCurrentMoveFlagISRun already gives them the new mode.
    image->setSprite(image->sprite() == m_w.m_runStateImg ? m_w.m_walkStateImg : m_w.m_runStateImg);
    m_moveBtnChanged();
}

void GameView::keyWalk() {
    auto* image = buttonImage(m_w.m_WalkStateBtn.get());
    GameView* hud = current();
    // A HUD that already walks ends here, so resetRunOrWalk follows only a real change of the
    // sprite.
    if (!image || !hud || image->sprite() == hud->widgets().m_walkStateImg) return;
    image->setSprite(hud->widgets().m_walkStateImg);
    hud->resetRunOrWalk();
}

// Switching the stick off and on again makes it let go of its finger. One that is already disabled
// is left alone, since the second step would enable it against the caller's wish.
void GameView::releaseStick(engine::VirtualJoystick* stick) {
    if (!stick || !stick->enabled()) return;
    stick->setEnabled(false);
    stick->setEnabled(true);
}

// A finger on a stick, or a key of the move stick's keyboard stand-in, would go on moving the player
// under the blocker; both let go while the input is off.
void GameView::setInputEnable(bool enable) {
    if (auto* blocker = m_w.m_objForDisInput.get()) blocker->setActive(!enable);
    if (auto* stick = m_w.m_moveStick.get()) stick->m_keyboardStandIn = enable && m_moveKeys;
    if (enable) return;
    releaseStick(m_w.m_moveStick.get());
    releaseStick(m_w.m_atkStick.get());
}

// The blocker's own active state is the flag, so there is no second one to keep in step. Without a
// blocker input counts as enabled.
bool GameView::getInputEnable() const {
    const auto* blocker = m_w.m_objForDisInput.get();
    return !blocker || !blocker->activeSelf();
}

void GameView::showCancelArea() {
    if (auto* area = m_w.m_cancelTrs.get()) area->setActive(true);
}

void GameView::disShowCancelArea() {
    if (auto* area = m_w.m_cancelTrs.get()) area->setActive(false);
}

bool GameView::isAttackStickPosInCancelButton() const {
    const auto* stick = m_w.m_atkStick.get();
    auto* area = m_w.m_cancelTrs.get();
    if (!stick || !area) return false;
    // The test uses the last release point, not where the finger is now. The area is taken as
    // centred on its position: with the centre at 100, 50 and a size of 80 by 40, x must lie
    // between 60 and 140 and y between 30 and 70. A release exactly on the edge is outside.
    const engine::Vec2 p = stick->lastReleasePoint();
    const engine::Vec2 c = area->transform().position().xy();
    const engine::Vec2 half = engine::ui::RectTransform::of(*area).sizeDelta() * 0.5f;
    return p.x > c.x - half.x && p.x < c.x + half.x && p.y > c.y - half.y && p.y < c.y + half.y;
}

GameHud::SideShares GameView::coveredSideShares() const {
    engine::GameObject* canvas = gameObject().find("Canvas");
    if (!canvas || !canvas->activeInHierarchy()) return {};
    const engine::Rect screen = engine::ui::RectTransform::of(*canvas).worldBounds();
    // The shares below divide by this width.
    if (screen.width <= 0) return {};
    auto shown = [this](const char* path) -> const engine::ui::RectTransform* {
        engine::GameObject* o = gameObject().find(path);
        return o && o->activeInHierarchy() ? &engine::ui::RectTransform::of(*o) : nullptr;
    };
    // At most a third of the screen on each side: the view keeps the map's middle.
    auto share = [&screen](float covered) { return std::clamp(covered / screen.width, 0.0f, 1.0f / 3); };
    SideShares s;
    if (const auto* tracker = shown("Canvas/task_panel")) {
        const engine::Rect r = tracker->worldBounds();
        // Covered means from the screen's left edge to the tracker's right edge, so a gap beside
        // the tracker counts too. On a screen from 0 to 1200 a tracker from 50 to 350 gives 350 /
        // 1200, about 0.29; a right edge at 600 would give 0.5 and is cut to a third.
        s.left = share(r.x + r.width - screen.x);
    }
    // The mirror case, measured from the bar's left edge: at 1000 of 1200 it gives 200 / 1200,
    // about 0.17.
    if (const auto* bar = shown("Canvas/Image_wpbg")) s.right = share(screen.x + screen.width - bar->worldBounds().x);
    return s;
}

bool GameView::attackStickEnabled() const {
    const auto* stick = m_w.m_atkStick.get();
    return stick && stick->enabled();
}

void GameView::setMoveStickEnabled(bool on) {
    if (auto* stick = m_w.m_moveStick.get()) stick->setEnabled(on);
}

// buttons is a bit mask, so one call can switch several; a button whose flag is not set keeps its
// state.
void GameView::setButtonsInteractable(uint32_t buttons, bool on) {
    for (auto [flag, button] :
         {std::pair{Button_miniMap, m_w.m_minMapBtn.get()}, std::pair{Button_head, m_w.m_headBut.get()},
          std::pair{Button_shop, m_w.m_shopBut.get()}})
        if ((buttons & flag) && button) button->setInteractable(on);
}
