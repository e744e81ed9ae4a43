/*
 * Keeps the target graphic's tint in step with the interactable and pressed flags: the handlers
 * and setInteractable() change a flag, then call applyTint(), where not being interactable wins
 * over being pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::awake() {
    if (!m_targetGraphic) m_targetGraphic.reset(gameObject().getComponent<Graphic>());
}

void Selectable::onEnable() { applyTint(); }

void Selectable::onDisable() {
    // Otherwise a control disabled while held would come back with the pressed tint.
    pressed_ = false;
    applyTint();
}

void Selectable::setInteractable(bool on) {
    m_interactable = on;
    if (!on) pressed_ = false;
    applyTint();
}

void Selectable::applyTint() {
    if (Graphic* g = m_targetGraphic.get())
        g->setTint(!m_interactable ? m_disabledColor : pressed_ ? m_pressedColor : m_normalColor);
}

void Selectable::onPointerDown(PointerEvent&) {
    if (!usable()) return;
    pressed_ = true;
    applyTint();
}

void Selectable::onPointerUp(PointerEvent&) {
    pressed_ = false;
    applyTint();
}

}  // namespace engine::ui
