/*
 * Turns a pointer position into a fraction of the slider's rectangle and that fraction into a
 * value. Changes of value, of a limit or of the rounding go through setValue(), which clamps,
 * redraws the fill and handle, and then raises the event if the value differs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::clampValue(float v) const {
    // The limits may be given in reverse, and std::clamp needs the lower one first.
    float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    v = std::clamp(v, lo, hi);
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
    m_value = clampValue(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    float before = m_value;
    setValueWithoutNotify(v);
    if (m_value != before) m_onValueChanged.invoke(m_value);
}

float Slider::normalizedValue() const {
    // Reversed limits still run from 0 at the minimum to 1 at the maximum: 8 between 10 and 0
    // gives 0.2. Equal limits would divide by zero.
    return m_maxValue == m_minValue ? 0 : clamp01((m_value - m_minValue) / (m_maxValue - m_minValue));
}

void Slider::setNormalizedValue(float n) { setValue(lerp(m_minValue, m_maxValue, clamp01(n))); }

void Slider::setMinValue(float v) {
    m_minValue = v;
    // Setting the value again clamps it to the new limit and redraws: a value that stays at 5
    // moves from 0.5 to 1/6 when the minimum goes from 0 to 4.
    setValue(m_value);
}

void Slider::setMaxValue(float v) {
    m_maxValue = v;
    setValue(m_value);
}

void Slider::setWholeNumbers(bool on) {
    m_wholeNumbers = on;
    setValue(m_value);
}

void Slider::start() { setValueWithoutNotify(m_value); }

void Slider::follow(Vec2 screen) {
    RectTransform& r = RectTransform::of(gameObject());
    Vec2 local;
    if (!r.screenPointToLocal(screen, local)) return;
    Rect rc = r.rect();
    bool vertical = m_direction >= 2;
    float n = vertical ? (rc.height > 0 ? (local.y - rc.y) / rc.height : 0) : (rc.width > 0 ? (local.x - rc.x) / rc.width : 0);
    if (m_direction == 1 || m_direction == 3) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (usable()) follow(e.position);
}

void Slider::onDrag(PointerEvent& e) {
    if (usable()) follow(e.position);
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    bool vertical = m_direction >= 2, reverse = m_direction == 1 || m_direction == 3;
    auto axisVec = [&](float v, float other) { return vertical ? Vec2{other, v} : Vec2{v, other}; };
    // The anchors carry the fraction, so the parts keep their place when the parent resizes. At
    // 0.25 the fill spans 0..0.25 and the handle sits at 0.25; reversed, the fill spans 0.75..1
    // and the handle sits at 0.75.
    if (GameObject* f = m_fillRect.get()) {
        RectTransform& r = RectTransform::of(*f);
        r.setAnchorMin(axisVec(reverse ? 1 - n : 0, 0));
        r.setAnchorMax(axisVec(reverse ? 1 : n, 1));
    }
    if (GameObject* h = m_handleRect.get()) {
        RectTransform& r = RectTransform::of(*h);
        r.setAnchorMin(axisVec(reverse ? 1 - n : n, 0));
        r.setAnchorMax(axisVec(reverse ? 1 - n : n, 1));
    }
}

}  // namespace engine::ui
