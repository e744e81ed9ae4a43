// The one way a hit reaches what it strikes: everything that can be hit (monsters, the player,
// teammates, the training dummy) is a component that also implements this interface, and hit boxes and
// blasts find it on the struck object (AttackInterface::of) and call Attacked with their
// attack record. The struck side works out its damage from the record and its own defences
// (AttackAttribute::calculateDamage), shows it and applies it. Implemented by components; no object of
// its own.
#pragma once

#include "actors/combat/AttackAttribute.h"

namespace engine {
class GameObject;
}

class AttackInterface {
public:
    virtual ~AttackInterface() = default;
    virtual void Attacked(const AttackAttribute& attr) = 0;

    // The first component of the object that can be hit; null when none can.
    static AttackInterface* of(const engine::GameObject& o);
};
