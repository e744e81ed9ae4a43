// A roofed place: while the player stands in its 2D trigger area the weather art is hidden; leaving
// shows it again, except on the home maps, where the weather stays hidden. A component with a trigger
// collider in a map template; it lives with its map.
#pragma once

#include "engine/scene/Component.h"

class hideweather : public engine::Component {
public:
    void onTriggerStay(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;
};
