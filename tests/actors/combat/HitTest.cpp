// The one hit application: what a hit does comes out in one order with one set of templates, offsets and
// ailment lengths whoever is struck, and the weapon's bleed and stun chances are rolled only for targets
// that take them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/combat/Hit.h"
#include "framework/Random.h"

namespace {

// Turns each call into one line of text in a single list, so comparing that list checks the calls,
// their arguments, their number and their order together.
class Recorder : public HitTarget {
public:
    std::vector<std::string> seen;
    void showHitNumber(float damage, engine::Vec3 offset, const std::string& path, bool element) override {
        // The height is written in tenths, as a whole number: an offset of -0.3 reads "y-3".
        seen.push_back(path + " " + std::to_string(static_cast<int>(damage)) + " y" +
                       std::to_string(static_cast<int>(offset.y * 10)) + (element ? " element" : ""));
    }
    void showHitEffect(const std::string& path, float scale) override {
        seen.push_back("effect " + path + " x" + std::to_string(static_cast<int>(scale)));
    }
    void takeHitDamage(float damage) override { seen.push_back("hp -" + std::to_string(static_cast<int>(damage))); }
    void addDebuf(float seconds, float damage, kro::Debuff_type type) override {
        // The damage keeps its decimals here, since an ailment's tick is a small share of the hit
        // and cutting it would hide a wrong share.
        seen.push_back("ailment " + std::to_string(static_cast<int>(type)) + " " +
                       std::to_string(static_cast<int>(seconds)) + "s " + std::to_string(damage));
    }
    void shocked() override { seen.push_back("shocked"); }
    void reeled() override { seen.push_back("reeled"); }
};

TEST(Hit, EveryDamageShowsTakesAndAfflictsInOneOrder) {
    Hit hit;
    // Four different amounts, so each line of the result can be traced to its own kind of damage:
    // 10 physical, 20 fire, 3 poison and 5 electric.
    hit.damage.values = {10, 20, 3, 5};
    hit.burns = hit.shocks = hit.bleeds = hit.reels = true;
    Recorder r;
    applyHit(hit, r);
    // The kinds are logged as numbers, so the expected text takes them from the enum and still
    // holds if its values change.
    const auto huo = std::to_string(static_cast<int>(kro::Debuff_type::Debuff_type_huo));
    const auto du = std::to_string(static_cast<int>(kro::Debuff_type::Debuff_type_du));
    const auto liuxue = std::to_string(static_cast<int>(kro::Debuff_type::Debuff_type_liuxue));
    // Fire costs 20 at once and then ticks 20 x 0.2 = 4, and bleeding ticks 10 x 0.1 = 1. Poison
    // shows no number and takes nothing at once: its 3 goes into the ailment alone.
    EXPECT_EQ(r.seen,
              (std::vector<std::string>{"effect blood/normalBlood x2", "Prefabs/normalDamage 10 y0", "hp -10",
                                        "effect blood/huo x1", "Prefabs/fireDamage 20 y-3 element", "hp -20",
                                        "ailment " + huo + " 5s " + std::to_string(20 * 0.2f), "effect blood/du x1",
                                        "ailment " + du + " 5s " + std::to_string(3.0f), "effect blood/dian x1",
                                        "Prefabs/leidianDamage 5 y3 element", "hp -5", "shocked",
                                        "ailment " + liuxue + " 7s " + std::to_string(10 * 0.1f), "reeled"}));

    Recorder none;
    applyHit(Hit{}, none);
    EXPECT_TRUE(none.seen.empty()) << "a hit that comes to nothing does nothing";
}

// Both rolls use the same attack with both chances at 100, so only the last argument can change
// the outcome and no seed is needed.
TEST(Hit, TheWeaponsChancesAreRolledOnlyForTargetsThatTakeThem) {
    AttackAttribute attr;
    attr.m_BaseDamage = 10;
    attr.m_bleedChance = 100;
    attr.m_stunChance = 100;
    const std::array<float, 3> none{};
    const Hit monster = Hit::roll(attr, none, none, true);
    EXPECT_TRUE(monster.bleeds && monster.reels);
    const Hit player = Hit::roll(attr, none, none, false);
    EXPECT_FALSE(player.bleeds || player.reels);
    EXPECT_FLOAT_EQ(player.damage.physical(), 10);
    EXPECT_FALSE(player.burns || player.shocks) << "no fire, no electric: no dice for them";
}

}  // namespace
