/*
 * Reads a boss's attack chains from template JSON into a local list, then replaces the output
 * whole; an empty object therefore gives an empty list.
 */
#include "actors/combat/AttackAnimationGroupArray.h"

#include <nlohmann/json.hpp>

void readField(const nlohmann::json& v, AttackAnimationGroupArray& out, engine::FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an attack chain list {\"m_atkAnimationGroup\": [...]}");
    AttackAnimationGroupArray a;
    for (const auto& [key, value] : v.items()) {
        if (key != "m_atkAnimationGroup") ctx.fail("an attack chain list has no '" + key + "'");
        readField(value, a.m_atkAnimationGroup, ctx);
    }
    out = a;
}
