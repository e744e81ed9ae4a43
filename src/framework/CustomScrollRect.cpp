#include "framework/CustomScrollRect.h"

namespace kro::UI {

void CustomScrollRect::onBeginDrag(engine::ui::PointerEvent& e) {
    OnStartDragHandler.invoke(e.position);
    ScrollRect::onBeginDrag(e);
}

void CustomScrollRect::onEndDrag(engine::ui::PointerEvent& e) {
    OnEndDragHandler.invoke(e.position);
    ScrollRect::onEndDrag(e);
}

}  // namespace kro::UI
