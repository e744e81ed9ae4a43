/*
 * Passes a delivered click on to the click event while usable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::onPointerClick(PointerEvent&) {
    if (usable()) m_onClick.invoke();
}

}  // namespace engine::ui
