// A value between a minimum and a maximum (whole numbers only when asked), set by pressing or dragging
// along the slider's rectangle (left to right 0, right to left 1, bottom to top 2, top to bottom 3). The
// fill rectangle stretches from the start to the value, the handle sits at the value. Setting a value
// clamps (and rounds) it and raises the value-changed event when it changed. A component.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Slider final : public Selectable, public DragHandler {
public:
    float m_minValue = 0, m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    int32_t m_direction = 0;
    Ref<GameObject> m_fillRect, m_handleRect;
    UiEvent<float> m_onValueChanged;

    float value() const { return m_value; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    UiEvent<float>& onValueChanged() { return m_onValueChanged; }

    void onPointerDown(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void start() override;

private:
    float clampValue(float v) const;
    void follow(Vec2 screen);
    void updateVisuals();
};

}  // namespace engine::ui
