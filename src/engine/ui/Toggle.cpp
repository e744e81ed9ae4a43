/*
 * Both setters store the state and show or hide the check graphic; setIsOn() also raises the
 * event, but only when the state differs.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::setIsOnWithoutNotify(bool on) {
    m_isOn = on;
    if (Graphic* g = m_graphic.get()) g->setEnabled(on);
}

void Toggle::setIsOn(bool on) {
    bool changed = on != m_isOn;
    setIsOnWithoutNotify(on);
    if (changed) m_onValueChanged.invoke(on);
}

void Toggle::onPointerClick(PointerEvent&) {
    if (usable()) setIsOn(!m_isOn);
}

}  // namespace engine::ui
