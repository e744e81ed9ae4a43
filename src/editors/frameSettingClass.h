// Carried by every frame row of the cinema editor's frame panel: the position of the frame the row
// shows. A component.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

class frameSettingClass : public engine::Component {
public:
    int32_t curIndex = 0;
};
