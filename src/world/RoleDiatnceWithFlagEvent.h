// A distance trigger with a marker over it (PointIcon): the marker shows while the player is within
// reach and hides when he leaves. Workbenches, area names and gathering spots are such triggers. A
// component of a map object; it lives with its map.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "world/RoleDiatnceEvent.h"

class RoleDiatnceWithFlagEvent : public RoleDiatnceEvent {
public:
    engine::Ref<engine::GameObject> m_pointIcon;

    engine::GameObject* PointIcon() const { return m_pointIcon.get(); }
    void PointIcon(engine::GameObject* icon) { m_pointIcon.reset(icon); }

    void OnAtived() override;
    void OnDisActive() override;
};

// Registers a flag trigger's type with the radius and the marker, for its own fields to follow.
template <typename T>
engine::ComponentTypeBuilder<T> addFlagTrigger(engine::ComponentRegistry& reg, const char* name) {
    auto b = addDistanceTrigger<T>(reg, name);
    b.field("m_pointIcon", engine::ui::asMemberOf<T>(&RoleDiatnceWithFlagEvent::m_pointIcon));
    return b;
}
