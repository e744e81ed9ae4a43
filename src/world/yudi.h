// A rain drop: a pooled object ("Prefabs/yudi") that the weather scatters around the player while it
// rains. Once activated it lives m_desTime seconds (its animation's speed times kLifePerSpeed), then
// goes back to the pool "yudi" inactive. Owned by the pool while queued, by the scene while it falls.
#pragma once

#include "engine/scene/Component.h"

class yudi : public engine::Component {
public:
    static constexpr float kLifePerSpeed = 3.33f;

    float m_desTime = kLifePerSpeed;  // seconds

    yudi();

    void onEnable() override;
};
