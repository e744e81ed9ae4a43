// Base of the map's triggers: the enter and leave hooks that its subclasses fill, and the tag of its
// kind of event. A scene component of a map object; it lives with its map. Its own per-frame step is
// the scene-object base's (its countdowns tick); distance triggers replace it with their distance test.
#pragma once

#include "framework/BaseScript.h"
#include "world/GameEvent_type.h"

class BaseEvent : public kro::BaseScript {
public:
    GameEvent_type m_eventType = GameEvent_type_none;

    // The player came within reach; left it.
    virtual void OnAtived() {}
    virtual void OnDisActive() {}
};
