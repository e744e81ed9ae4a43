// What a trigger or collision callback is told: the other object and collider, which of the receiver's
// own colliders touched (a body's object also hears the colliders below it), and whether the touch is a
// trigger's.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Component;

struct Contact {
    Ref<GameObject> other;         // the object that owns the other collider
    Ref<Component> otherCollider;  // the other collider itself
    Ref<Component> selfCollider;   // the receiving side's collider: on the receiver or below its body
    bool trigger = false;          // true when either collider is a trigger
    Vec2 point{};                  // a contact point in world units (collisions only)
};

}  // namespace engine
