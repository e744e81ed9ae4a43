// The attack record every hit carries: the physical damage before armour, the kind of attack (it picks
// the armour weights) and the fire, poison and electric damages. Whoever deals a hit fills one (the
// player's charged attack, a projectile's template, a monster's template); whoever is hit turns it
// into the damage it takes with calculateDamage and its own defences. A plain value, authored on
// templates as {"m_BaseDamage": 12, "m_AttackType": 3, "m_ElementDamage": [10, 0, 0]}; a hit passes it
// by reference, and one record can strike many targets.
//
// The damage formula, the one place of it:
//   physical = base x 80 / (a + 80), with a the armour: the target's normal, light and heavy defence
//              weighted by the attack kind (table in the .cpp), each counted only when above 0; fish
//              and unknown kinds ignore armour;
//   element i = damage i x 50 / (r_i + 50), with r_i the target's resistance points of that element,
//              counted only when above 0 (50 points halve it); an element damage of 0 or less is copied.
// Nothing is rounded or clamped: callers act only on values above 0.
//
// A hit of the player's weapon also carries that weapon's chances of making the target bleed or
// reeling (percent, 0 for hits of anything else), so that only the player's own hits roll them.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "data/MaterialDataTypes.h"
#include "engine/resources/FieldReaders.h"

class AttackAttribute {
public:
    // The four damages a hit comes to: physical, fire, poison, electric.
    struct Damage {
        std::array<float, 4> values{};
        float physical() const { return values[0]; }
        float fire() const { return values[1]; }
        float poison() const { return values[2]; }
        float electric() const { return values[3]; }
        float operator[](size_t i) const { return values[i]; }
    };

    float m_BaseDamage = 0;
    kro::attack_type m_AttackType = kro::attack_type::attack_type_none;
    std::array<float, 3> m_ElementDamage{};  // by Kangxing_leixing
    int32_t m_bleedChance = 0;               // percent: the target bleeds
    int32_t m_stunChance = 0;                // percent: the target reels

    const std::array<float, 3>& ElementDamage() const { return m_ElementDamage; }
    void ElementDamage(const std::array<float, 3>& damage) { m_ElementDamage = damage; }
    // Sets one element's damage; an element out of range changes nothing (with an error line).
    void setDamage(kro::Kangxing_leixing type, float value);

    // The damage against defences by defense_type and resistances by Kangxing_leixing; the record
    // stays as it is.
    Damage calculateDamage(const std::array<float, 3>& defence, const std::array<float, 3>& eleDef) const;

    bool operator==(const AttackAttribute&) const = default;
};

// The template form; unknown keys, an element list of another length and values of the wrong shape are
// refused with the field's place.
void readField(const nlohmann::json& v, AttackAttribute& out, engine::FieldContext& ctx);
