/*
 * Passes the pointer position to the drag events, then lets the scroll view act, so handlers see
 * it before the base has responded.
 */
#include "framework/CustomScrollRect.h"

#include "engine/ui/WidgetFields.h"
#include "framework/LayerTypes.h"

// A const at namespace scope is local to its file, so other files can reuse this name.
const kro::LayerTypes types(kro::Layer::core, [](engine::ComponentRegistry& reg) {
    using kro::UI::CustomScrollRect;
    engine::ui::addScrollRect<CustomScrollRect>(reg, "CustomScrollRect")
        .field("OnStartDragHandler", &CustomScrollRect::OnStartDragHandler)
        .field("OnEndDragHandler", &CustomScrollRect::OnEndDragHandler);
});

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
