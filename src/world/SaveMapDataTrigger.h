// A marker of a place that saves the map states, with its identity in the map; its used identities are
// kept in the map state. A component placed in a map template; no behaviour of its own.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

class SaveMapDataTrigger : public engine::Component {
public:
    int32_t m_uuid = -1;
    bool m_repeat = false;
};
