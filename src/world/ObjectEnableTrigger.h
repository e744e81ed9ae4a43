// A trigger that switches a scene object by itself: on entering, m_Object becomes active when
// m_toEnable is set, else inactive; on leaving, with m_reStateInDisActive, the opposite. It tells the
// bus nothing. A component of a map object; it lives with its map.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "world/RoleDiatnceEvent.h"

class ObjectEnableTrigger : public RoleDiatnceEvent {
public:
    bool m_reStateInDisActive = false;  // restore on leaving
    engine::Ref<engine::GameObject> m_Object;
    bool m_toEnable = false;  // the state set on entering

    void awake() override;
    void OnAtived() override;
    void OnDisActive() override;
};
