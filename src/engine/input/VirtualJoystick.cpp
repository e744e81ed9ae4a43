/*
 * Turns two sources, a finger's press, drag and lift events and the keys polled in update, into
 * one shared direction_ and its start, move and end events. Both sources begin through startMove
 * and finish through end, which resets the state. Finger positions pass through aim, which may
 * also end or restart the move at the centre, while update repeats the current direction each
 * frame.
 */
#include "engine/input/VirtualJoystick.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 VirtualJoystick::centre() const { return ui::RectTransform::of(gameObject()).worldBounds().center(); }

void VirtualJoystick::startMove() {
    moving_ = true;
    m_onMoveStart.invoke();
}

void VirtualJoystick::aim(Vec2 screen) {
    // With a radius of 80, a finger 40 pixels right of the centre gives (0.5, 0); one 160 pixels
    // away gives length 2, cut to 1 below. A radius of 0 yields no direction instead of a division
    // by zero.
    Vec2 d = m_radius > 0 ? (screen - centre()) / m_radius : Vec2{};
    if (d.length() > 1) d = d.normalized();
    direction_ = d;
    placeThumb();
    if (direction_ == Vec2{}) {
        // leftCentre_ keeps a press that lands exactly on the centre from ending the move it has
        // just started.
        if (m_endMoveAtCentre && moving_ && leftCentre_) {
            moving_ = false;
            m_onMoveEnd.invoke();
        }
        return;
    }
    leftCentre_ = true;
    if (!moving_) startMove();
}

void VirtualJoystick::placeThumb() {
    if (GameObject* t = m_thumb.get()) ui::RectTransform::of(*t).setAnchoredPosition(direction_ * m_radius);
}

void VirtualJoystick::onPointerDown(ui::PointerEvent& e) {
    if (touched_ || !isActiveAndEnabled()) return;
    if (byKeyboard_) end(false);
    touched_ = true;
    pointer_ = e.pointerId;
    startMove();
    aim(e.position);
}

void VirtualJoystick::onDrag(ui::PointerEvent& e) {
    if (touched_ && e.pointerId == pointer_) aim(e.position);
}

void VirtualJoystick::onPointerUp(ui::PointerEvent& e) {
    if (!touched_ || e.pointerId != pointer_) return;
    releasePoint_ = e.position;
    bool overCancel = false;
    if (GameObject* c = m_cancelArea.get(); c && c->activeInHierarchy())
        overCancel = ui::RectTransform::of(*c).containsScreenPoint(e.position);
    end(overCancel);
}

void VirtualJoystick::end(bool overCancel) {
    // When the thumb already rests at the centre, aim has raised move-end, so it is not raised
    // twice. This must be read before the flags are cleared, and they are cleared before the
    // handlers run.
    bool wasMoving = moving_ || !m_endMoveAtCentre;
    touched_ = byKeyboard_ = moving_ = leftCentre_ = false;
    pointer_ = -1;
    direction_ = {};
    placeThumb();
    if (overCancel) m_onCancel.invoke();
    if (wasMoving) m_onMoveEnd.invoke();
}

void VirtualJoystick::onDisable() {
    if (touched_ || byKeyboard_) end(false);
}

void VirtualJoystick::update() {
    if (m_keyboardStandIn && !touched_) {
        if (Input* in = engine().system<Input>()) {
            // Opposite keys cancel out, so A with D counts as no key and ends a keyboard move.
            Vec2 k{};
            if (in->getKey(Key::A) || in->getKey(Key::Left)) k.x -= 1;
            if (in->getKey(Key::D) || in->getKey(Key::Right)) k.x += 1;
            if (in->getKey(Key::S) || in->getKey(Key::Down)) k.y -= 1;
            if (in->getKey(Key::W) || in->getKey(Key::Up)) k.y += 1;
            if (k == Vec2{} && byKeyboard_) {
                end(false);
            } else if (k != Vec2{}) {
                if (!byKeyboard_) {
                    byKeyboard_ = true;
                    startMove();
                }
                direction_ = k.normalized();
                placeThumb();
            }
        }
    }
    if ((touched_ || byKeyboard_) && direction_ != Vec2{}) m_onMove.invoke(direction_);
}

}  // namespace engine
