/*
 * Turns an attack into damage and yes-or-no ailments, then plays them out on a target. Hit::roll
 * does the dice and touches no target; applyHit draws nothing and works through the target's
 * hooks, one kind of damage after the other, so the outcome is settled before the first hook runs.
 */
#include "actors/combat/Hit.h"

#include "framework/Random.h"

namespace {

struct Shown {
    engine::Vec3 offset;
    const char* number;
    const char* effect;
    float effectScale;
};

constexpr Shown kPhysical{{0, 0, -5}, "Prefabs/normalDamage", "blood/normalBlood", 2};
// The fire and electric numbers sit 0.3 below and above the physical one, so they stay apart when
// one hit deals all three.
constexpr Shown kFire{{0, -0.3f, -5}, "Prefabs/fireDamage", "blood/huo", 1};
constexpr Shown kPoison{{}, nullptr, "blood/du", 1};
constexpr Shown kElectric{{0, 0.3f, -5}, "Prefabs/leidianDamage", "blood/dian", 1};

// Range leaves out its upper bound: the draw is 0 to 99, and 15 percent means 0 to 14.
bool chance(int32_t percent) { return kro::Random::Range(0, 100) < percent; }

void show(HitTarget& target, const Shown& s, float damage, bool element) {
    target.showHitEffect(s.effect, s.effectScale);
    if (s.number) target.showHitNumber(damage, s.offset, s.number, element);
}

}  // namespace

Hit Hit::roll(const AttackAttribute& attr, const std::array<float, 3>& defence, const std::array<float, 3>& eleDef,
              bool weaponChances) {
    Hit hit;
    hit.damage = attr.calculateDamage(defence, eleDef);
    // Of the draws 0 to 9, 8 and 9 set the target burning.
    if (hit.damage.fire() > 0) hit.burns = kro::Random::Range(0, 10) >= 10 - kBurnTenths;
    if (hit.damage.electric() > 0) hit.shocks = chance(kShockPercent);
    if (weaponChances) {
        hit.bleeds = attr.m_bleedChance > 0 && chance(attr.m_bleedChance);
        hit.reels = attr.m_stunChance > 0 && chance(attr.m_stunChance);
    }
    return hit;
}

// The target's HP isn't looked at between the steps, so addDebuf, shocked and reeled can reach a
// target that the same hit has already brought down.
void applyHit(const Hit& hit, HitTarget& target) {
    const auto& d = hit.damage;
    if (d.physical() > 0) {
        show(target, kPhysical, d.physical(), false);
        target.takeHitDamage(d.physical());
    }
    if (d.fire() > 0) {
        show(target, kFire, d.fire(), true);
        target.takeHitDamage(d.fire());
        // 20 fire damage costs 20 at once, and a burn adds ticks of 4.
        if (hit.burns)
            target.addDebuf(Hit::kBurnSeconds, d.fire() * Hit::kBurnShare, kro::Debuff_type::Debuff_type_huo);
    }
    // Poison takes nothing at once: its whole damage becomes the tick, and without a number
    // template only the splash is asked for.
    if (d.poison() > 0) {
        show(target, kPoison, d.poison(), true);
        target.addDebuf(Hit::kPoisonSeconds, d.poison(), kro::Debuff_type::Debuff_type_du);
    }
    if (d.electric() > 0) {
        show(target, kElectric, d.electric(), true);
        target.takeHitDamage(d.electric());
        if (hit.shocks) target.shocked();
    }
    if (hit.bleeds)
        target.addDebuf(Hit::kBleedSeconds, d.physical() * Hit::kBleedShare, kro::Debuff_type::Debuff_type_liuxue);
    if (hit.reels) target.reeled();
}
