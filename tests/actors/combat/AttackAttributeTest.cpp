// The damage formula on a table of cases: armour by attack kind (80 / (a + 80)), element resistances
// (50 / (r + 50)), what is skipped (defences and resistances of 0 or less, kinds without armour), and
// that one record can strike many targets; and the template form of a record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "actors/combat/AttackAttribute.h"
#include "support/CaseName.h"

using kro::attack_type;

namespace {

// One row of the table. The expected values are the base damage first, then the three elements in
// the order of the elements array; an empty {} stands for zeros. The name becomes part of the
// test's name, so it must be unique in the table.
struct FormulaCase {
    const char* name;
    float base;
    attack_type kind;
    std::array<float, 3> elements, defence, resistance;
    std::array<float, 4> expected;
};

class DamageFormula : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(DamageFormula, GivesTheFourDamages) {
    const auto& c = GetParam();
    AttackAttribute attr;
    attr.m_BaseDamage = c.base;
    attr.m_AttackType = c.kind;
    attr.ElementDamage(c.elements);
    // A copy to compare with later: calculating must not wear the record down, since one record
    // serves several targets.
    const AttackAttribute before = attr;
    const auto out = attr.calculateDamage(c.defence, c.resistance);
    // The table rounds to two decimals, hence the tolerance of 0.01.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.expected[i], 0.01f) << "damage " << i;
    EXPECT_EQ(attr, before) << "the record stays as it is";
    EXPECT_EQ(attr.calculateDamage(c.defence, c.resistance).values, out.values) << "a second target, the same";
}

// The armour pieces are weighted by attack kind, not just added: the normal case expects 50 * 80 /
// (36 + 80) = 34.48, though 20 + 8 + 4 is 32, and for an arrow 100 in the first slot counts as 80,
// which halves the damage. Elements are simpler: 20 fire against 10 gives 20 * 50 / 60 = 16.67.
// Negative damages differ: a base of -10 is still scaled, to -5, while an element of -3 passes
// unchanged despite a resistance of 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageFormula,
    ::testing::Values(
        FormulaCase{
            "CuttingThroughNormalAndHeavy", 100, attack_type::attack_typ_cuting, {}, {10, 0, 5}, {}, {83.77f, 0, 0, 0}},
        FormulaCase{"NormalThroughAllThree", 50, attack_type::attack_typ_normal, {}, {20, 8, 4}, {}, {34.48f, 0, 0, 0}},
        FormulaCase{"BluntWeights", 80, attack_type::attack_typ_hit, {}, {0, 0, 80}, {}, {40, 0, 0, 0}},
        FormulaCase{"ArrowWeights", 80, attack_type::attack_typ_arrow, {}, {100, 0, 0}, {}, {40, 0, 0, 0}},
        FormulaCase{"BulletWeights", 80, attack_type::attack_typ_bullet, {}, {0, 80, 0}, {}, {40, 0, 0, 0}},
        FormulaCase{"NoArmourPassesWhole", 30, attack_type::attack_typ_normal, {}, {0, 0, 0}, {}, {30, 0, 0, 0}},
        FormulaCase{"NegativeDefenceIsSkipped", 30, attack_type::attack_typ_hit, {}, {-50, -1, 0}, {}, {30, 0, 0, 0}},
        FormulaCase{"FishIgnoresArmour", 30, attack_type::attack_typ_fish, {}, {90, 90, 90}, {}, {30, 0, 0, 0}},
        FormulaCase{"NoKindIgnoresArmour", 30, attack_type::attack_type_none, {}, {90, 90, 90}, {}, {30, 0, 0, 0}},
        FormulaCase{
            "FireAgainstResistance", 0, attack_type::attack_typ_normal, {20, 0, 0}, {}, {10, 0, 0}, {0, 16.67f, 0, 0}},
        FormulaCase{"FiftyPointsHalveEachElement",
                    0,
                    attack_type::attack_typ_normal,
                    {10, 8, 6},
                    {},
                    {50, 50, 50},
                    {0, 5, 4, 3}},
        FormulaCase{"NoResistanceLeavesElementsWhole",
                    0,
                    attack_type::attack_typ_normal,
                    {10, 8, 6},
                    {},
                    {0, -20, 0},
                    {0, 10, 8, 6}},
        FormulaCase{"ResistanceWithoutDamageGivesZero",
                    0,
                    attack_type::attack_typ_normal,
                    {0, -3, 0},
                    {},
                    {40, 40, 40},
                    {0, 0, -3, 0}},
        FormulaCase{
            "NegativeBaseIsNotClamped", -10, attack_type::attack_typ_normal, {}, {80, 0, 0}, {}, {-5, 0, 0, 0}}),
    testing_support::caseName);

// Kangxing_leixing_dian fills the third slot. The max and none values name no slot, so the 9s must
// leave no trace in the array.
TEST(AttackRecord, SetDamageChangesOneElementAndRefusesOthers) {
    AttackAttribute attr;
    attr.setDamage(kro::Kangxing_leixing::Kangxing_leixing_dian, 7);
    attr.setDamage(kro::Kangxing_leixing::Kangxing_leixing_max, 9);
    attr.setDamage(kro::Kangxing_leixing::Kangxing_leixing_none, 9);
    EXPECT_EQ(attr.ElementDamage(), (std::array<float, 3>{0, 0, 7}));
}

// The good record comes first because its values are what the damaged ones must leave standing.
TEST(AttackRecord, ReadsFromATemplateAndRefusesADamagedOneWhole) {
    engine::FieldContext ctx;
    AttackAttribute attr;
    readField(nlohmann::json::parse(R"({"m_BaseDamage": 12, "m_AttackType": 3, "m_ElementDamage": [10, 0, 2]})"), attr,
              ctx);
    EXPECT_FLOAT_EQ(attr.m_BaseDamage, 12);
    EXPECT_EQ(attr.m_AttackType, attack_type::attack_typ_arrow);
    EXPECT_EQ(attr.ElementDamage(), (std::array<float, 3>{10, 0, 2}));

    // Four kinds of damage: an element list of two instead of three, text where a number belongs,
    // an unknown key, and an array in place of an object.
    for (const char* bad : {R"({"m_BaseDamage": 1, "m_ElementDamage": [1, 2]})", R"({"m_BaseDamage": "x"})",
                            R"({"m_Damage": 1})", "[1]"}) {
        // A new copy for each round, so one bad record cannot affect the check of the next.
        AttackAttribute kept = attr;
        EXPECT_ANY_THROW(readField(nlohmann::json::parse(bad), kept, ctx)) << bad;
        // The first bad record shows why this matters: its m_BaseDamage of 1 is valid by itself,
        // yet the 12 must remain, so a reader that writes fields as it goes would fail here.
        EXPECT_EQ(kept, attr) << bad;
    }
}

}  // namespace
