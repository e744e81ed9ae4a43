// What a trigger or collision callback is told: the other object and whether the touch is a trigger's.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Component;

struct Contact {
    Ref<GameObject> other;        // the object that owns the other collider
    Ref<Component> otherCollider;  // the other collider itself
    bool trigger = false;         // true when either collider is a trigger
    Vec2 point{};                 // a contact point in world units (collisions only)
};

}  // namespace engine
