// Carried by every message item of the cinema editor's frame panel: which message of which frame the
// item shows (positions), so that its buttons act on that message. A component.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

class tempClass : public engine::Component {
public:
    int32_t idx = 0;       // the message's position in its frame
    int32_t frameIdx = 0;  // the frame's position in the cinema
};
