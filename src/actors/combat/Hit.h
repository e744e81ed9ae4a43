// What one hit does to whatever it strikes, and the one function that applies it. Monsters, the player
// and teammates each turn an attack record into a Hit against their own defences (Hit::roll, the one
// place of the chances) and hand it to applyHit with themselves as the HitTarget; applyHit is the one
// place of the order, the damage numbers' templates and offsets and the ailments' lengths. The targets
// differ only in their hooks: how a number shows, where the HP goes, how an ailment refreshes and what
// an electric jolt does to them.
//
//   void Monster::Attacked(const AttackAttribute& attr) {
//       applyHit(Hit::roll(attr, m_def, m_eleDef, true), *this);   // a monster bleeds and reels
//   }
//
// The dice are drawn in a fixed order (fire, electric, bleeding, reeling), each only when its damage or
// chance is above 0, so a seeded fight replays.
#pragma once

#include <array>
#include <string>

#include "actors/combat/AttackAttribute.h"
#include "actors/combat/Debuff_type.h"
#include "engine/core/Math.h"

struct Hit {
    static constexpr int32_t kBurnTenths = 2;     // fire sets the target burning: 2 in 10
    static constexpr int32_t kShockPercent = 15;  // electric jolts it
    static constexpr float kBurnSeconds = 5;
    static constexpr float kBurnShare = 0.2f;  // of the fire damage, a tick
    static constexpr float kPoisonSeconds = 5;
    static constexpr float kShockSeconds = 3;
    static constexpr float kBleedSeconds = 7;
    static constexpr float kBleedShare = 0.1f;  // of the physical damage, a tick

    AttackAttribute::Damage damage;  // against the target's defences
    bool burns = false;
    bool shocks = false;
    bool bleeds = false;  // the player's weapon's bleed chance came up
    bool reels = false;   // and its stun chance

    // The damage against the defences and the dice; bleeding and reeling are rolled only for targets
    // that take them (weaponChances).
    static Hit roll(const AttackAttribute& attr, const std::array<float, 3>& defence,
                    const std::array<float, 3>& eleDef, bool weaponChances);
};

class HitTarget {
public:
    // A damage number at the target's place plus offset, from that template; element: fire or electric.
    virtual void showHitNumber(float damage, engine::Vec3 offset, const std::string& path, bool element) = 0;
    // The splash on the target's body (only monsters show one).
    virtual void showHitEffect(const std::string& /*path*/, float /*scale*/) {}
    virtual void takeHitDamage(float damage) = 0;
    virtual void addDebuf(float seconds, float damage, kro::Debuff_type type) = 0;
    // The electric jolt came up.
    virtual void shocked() = 0;
    // The weapon's stun came up.
    virtual void reeled() {}

protected:
    ~HitTarget() = default;
};

void applyHit(const Hit& hit, HitTarget& target);
