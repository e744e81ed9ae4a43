/*
 * Finds the hittable side of an object by casting its components in order.
 */
#include "actors/combat/AttackInterface.h"

#include "engine/scene/GameObject.h"

AttackInterface* AttackInterface::of(const engine::GameObject& o) {
    for (const auto& c : o.components())
        if (auto* target = dynamic_cast<AttackInterface*>(c.get())) return target;
    return nullptr;
}
