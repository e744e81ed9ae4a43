// A light source of a map (a torch, the campfire): while the player is within reach it asks for a hole
// of m_lightRange hundreds of pixels in the night's darkness around its object (the game controller
// adds and removes it, LightManager). A component of a map object; it lives with its map.
#pragma once

#include "world/RoleDiatnceEvent.h"

class LightPoint2D : public RoleDiatnceEvent {
public:
    float m_lightRange = 2;  // hundreds of pixels

    void awake() override;
    void OnAtived() override;
    void OnDisActive() override;

private:
    void tell(bool active);
};
