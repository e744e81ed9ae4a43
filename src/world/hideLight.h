// A place without darkness (a lit hall, a cave mouth with a fire): while the player stands in its 2D
// trigger area the night's darkness is switched off; leaving brings the hour's darkness back, unless
// the darkness was closed already when the player came in (the home base), which stays so. A component
// with a trigger collider in a map template; it lives with its map.
#pragma once

#include "engine/scene/Component.h"

class hideLight : public engine::Component {
public:
    void onTriggerStay(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;

private:
    bool closedHere_ = false;  // this zone closed the darkness, so leaving opens it again
};
