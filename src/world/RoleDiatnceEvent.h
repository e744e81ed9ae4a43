// A trigger that watches the player's distance: every frame of a running game it compares the player's
// distance in the x-y plane (MapScript::getDistanceToRole) with its radius and runs OnAtived when the
// player comes within it (a distance equal to the radius is inside) and OnDisActive when the player
// leaves, at most one hook a frame, the flag changed first. It starts outside, so the first running
// frame after a map loads enters every trigger the player already stands in; while the game is not
// running the flag stays as it is. A trigger that is inactive or destroyed tests nothing and sends no
// leave. A component of a map object; it lives with its map.
//
// While the player is far, the trigger rests (DistanceTriggerGrid): its test is skipped until the player
// may reach it. A subclass whose update does more than the test returns false from restsWhileFar.
//
// Most subclasses tell the game controller through the bus:
//
//   void OnAtived() override {
//       RoleDiatnceEvent::OnAtived();
//       DistanceTriggerEvent e = event(true);   // "type" is the kind
//       e.lightPoint = this;
//       e.send();
//   }
#pragma once

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/WidgetFields.h"
#include "world/BaseEvent.h"
#include "world/DistanceTriggerEvent.h"
#include "world/GameEvent_Trigger.h"

class MapScript;

class RoleDiatnceEvent : public BaseEvent {
public:
    float m_activedDistance = 0;  // world units; a template value
    GameEvent_Trigger m_trigger = GameEvent_Trigger_none;
    bool m_isActive = false;  // the player is inside

    // Subclasses run it first, then set their kind.
    void awake() override;
    void update() override;
    void onDisable() override;

    bool isActive() const { return m_isActive; }

protected:
    // One step of the distance test against the radius: the hook of a change, if any. The distance.
    float testDistance(float radius);
    MapScript* mapRoot() const;
    // Whether the update may be skipped while the player is far: only when it is the distance test alone.
    virtual bool restsWhileFar() const { return true; }
    // The trigger's "DistanceEvent": its kind, entered or left.
    DistanceTriggerEvent event(bool active) const { return {.type = m_trigger, .active = active}; }

private:
    friend class DistanceTriggerGrid;
    uint32_t restSlot_ = ~uint32_t{0};  // its place in the grid while it rests
};

// Registers a distance trigger's type with the radius field, for its own fields to follow.
template <typename T>
engine::ComponentTypeBuilder<T> addDistanceTrigger(engine::ComponentRegistry& reg, const char* name) {
    auto b = reg.add<T>(name);
    b.field("m_activedDistance", engine::ui::asMemberOf<T>(&RoleDiatnceEvent::m_activedDistance));
    return b;
}
