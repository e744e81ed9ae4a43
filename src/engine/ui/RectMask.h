// Clips everything below its object to its rectangle, for drawing and for touches (a scroll view's
// viewport). A component.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

class RectMask final : public Component {};

}  // namespace engine::ui
