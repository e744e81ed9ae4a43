// A scroll view that reports where a drag starts and ends (screen pixels), for the talk-cinema dialog.
// Each event is raised before the scroll view's own handling. A component.
#pragma once

#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"

namespace kro::UI {

class CustomScrollRect : public engine::ui::ScrollRect {
public:
    engine::ui::UiEvent<engine::Vec2> OnStartDragHandler;
    engine::ui::UiEvent<engine::Vec2> OnEndDragHandler;

    void onBeginDrag(engine::ui::PointerEvent& e) override;
    void onEndDrag(engine::ui::PointerEvent& e) override;
};

}  // namespace kro::UI
