// The analytics wrapper: one component, set as the instance when its scene object is made; every
// analytics event of the game goes through it. Without the object nothing is reported.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class talkingDataSdk : public engine::Component {
public:
    static inline engine::Ref<talkingDataSdk> instance;
    static talkingDataSdk* _instance() { return instance.get(); }

    void awake() override { instance = this; }

    // Reports a death: 0 by a monster, 1 at zero power; any other id counts a shop click.
    void deadNum(int32_t id);
};
