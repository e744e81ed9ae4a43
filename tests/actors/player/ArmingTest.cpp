// Arming from the bag on a field map (the candidates' order, at most 30 rounds a slot, rounds already
// loaded kept) and the wear of the weapon in use (the low and broken toasts, a broken weapon leaving
// use or its slot, its loaded rounds given back).
#include <gtest/gtest.h>

#include "actors/player/CombatTest.h"
#include "support/CaseName.h"

namespace {

// Two calls carry these tests: checkWeapon moves weapons and rounds from the bag into the slots,
// and deleDurial or wearCurrentWeapon wears down the weapon in use. Weapons start in the bag
// through carry() when the choice itself is tested, or go straight into a slot through arm() when
// only rounds or wear matter. Slots hold instance indexes, not item ids, with -1 for an empty one.
// The fixture starts on a field map, so tests set at home switch the map first.
class ArmingTest : public testing_support::CombatTest {
protected:
    std::array<int32_t, 3> slots() const { return PlayerData::m_curUsedWp; }
};

TEST_F(ArmingTest, AtHomeNothingIsArmed) {
    control->setCurMap("CaveOut");
    carry(kMachete);
    control->checkWeapon();
    EXPECT_EQ(slots(), (std::array<int32_t, 3>{-1, -1, -1}));
}

TEST_F(ArmingTest, OneWeaponGoesToTheFirstSlotAndBecomesCurrent) {
    // carry() returns the index of this one instance, which stays the same as the weapon moves
    // from the bag to the store.
    const int32_t machete = carry(kMachete);
    control->checkWeapon();
    EXPECT_EQ(slots(), (std::array<int32_t, 3>{machete, -1, -1}));
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), 0);
    EXPECT_FALSE(bag.getMaterialById(machete)) << "out of the bag";
    auto* armed = dynamic_cast<Weapon*>(store.getMaterialById(machete).get());
    ASSERT_TRUE(armed);
    EXPECT_TRUE(armed->m_curAttr.m_isUsed);
    EXPECT_EQ(player->m_AtkAnimation, "Melee1Atk") << "the player takes up the weapon now current";
}

TEST_F(ArmingTest, ThreeWeaponsFillTheSlotsBestFirstAndTheLastFilledIsCurrent) {
    const int32_t a = carry(kMachete), b = carry(kRustyPipe), c = carry(kMachete);
    // Indexes rise in the order of carrying. The expected c, b, a is thus the reverse of that
    // order, which could not be told apart if the indexes were equal.
    ASSERT_LT(a, b);
    ASSERT_LT(b, c);
    control->checkWeapon();
    EXPECT_EQ(slots(), (std::array<int32_t, 3>{c, b, a}));
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), 2);
    carry(kMachete);
    // Empties the middle slot, so checkWeapon has a place to fill and two candidates in the bag:
    // the free machete and the pipe marked in use.
    PlayerData::setUsedWeapon(1, -1, false);
    auto inUse = bag.addMaterial(kRustyPipe, 1, nullptr);
    dynamic_cast<Weapon*>(inUse.get())->m_curAttr.m_isUsed = true;
    control->checkWeapon();
    EXPECT_NE(slots()[1], inUse->m_idx) << "a weapon marked in use is never chosen";
}

// The slot ends with the smaller of 30 and loadedBefore + inBag, and the bag keeps the rest. With
// 25 loaded and 20 in the bag that makes 45: 30 loaded, 15 left.
struct AmmoCase {
    const char* name;
    int32_t inBag, loadedBefore, loaded, leftInBag;
};

class AmmoTable : public ArmingTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AmmoTable, ABowIsLoadedUpToThirtyRounds) {
    const auto& c = GetParam();
    arm(kShortBow);
    // With nothing loaded the slot is left without a round type, so checkWeapon has to choose the
    // arrows itself.
    if (c.loadedBefore > 0) {
        PlayerData::m_curUsedBullet[0] = kWoodenArrow;
        PlayerData::setCurUsedBulletNum(0, c.loadedBefore);
    }
    bag.addMaterial(kWoodenArrow, c.inBag, nullptr);
    control->checkWeapon();
    EXPECT_EQ(PlayerData::m_curUsedBullet[0], kWoodenArrow);
    EXPECT_EQ(PlayerData::getCurUsedBulletNum(0), c.loaded);
    EXPECT_EQ(bag.numOfMaterial(kWoodenArrow), c.leftInBag);
}

INSTANTIATE_TEST_SUITE_P(Rounds, AmmoTable,
                         ::testing::Values(AmmoCase{"FortyFive", 45, 0, 30, 15}, AmmoCase{"Twelve", 12, 0, 12, 0},
                                           AmmoCase{"TopsUpWhatIsLoaded", 20, 25, 30, 15},
                                           AmmoCase{"AFullSlotTakesNone", 20, 30, 30, 20}),
                         testing_support::caseName);

TEST_F(ArmingTest, AMeleeWeaponWearsPerUseAndTellsWhenLow) {
    // Despite the variable's name this is the pipe, which loses 2 a use: 21 falls to 19 and brings
    // the toast, 3 falls to 1 without one.
    Weapon* machete = arm(kRustyPipe);
    machete->m_curAttr.m_curDurability = 21;
    control->deleDurial();
    EXPECT_EQ(machete->getDurability(), 19);
    EXPECT_EQ(toasts, std::vector<std::string>{"Wapon durability is running out!"});
    machete->m_curAttr.m_curDurability = 3;
    // Cleared so that the first toast cannot be mistaken for a second.
    toasts.clear();
    control->deleDurial();
    EXPECT_EQ(machete->getDurability(), 1);
    EXPECT_TRUE(toasts.empty()) << "1 is below the low mark";
}

TEST_F(ArmingTest, ABrokenWeaponLeavesUseAndItsRoundsGoBackToTheBag) {
    Weapon* pipe = arm(kRustyPipe, 1);
    // Kept because the pipe leaves the store when it breaks; its pointer is not to be used after
    // that.
    const int32_t idx = pipe->m_idx;
    PlayerData::m_curUsedBullet[1] = kWoodenArrow;
    PlayerData::setCurUsedBulletNum(1, 7);
    // One use takes exactly the last 2 points.
    pipe->m_curAttr.m_curDurability = 2;
    control->deleDurial();
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), -1);
    EXPECT_EQ(slots()[1], -1) << "a pipe cannot be repaired";
    EXPECT_FALSE(store.getMaterialById(idx));
    EXPECT_EQ(bag.numOfMaterial(kWoodenArrow), 7) << "its rounds are not lost";
    EXPECT_EQ(PlayerData::getCurUsedBulletNum(1), 0);
    EXPECT_EQ(toasts.back(), "Your weapoon needs repairng!");
}

TEST_F(ArmingTest, ABrokenBowStaysInItsSlotWhenRepairableAndItsArrowsGoToTheStoreAtHome) {
    control->setCurMap("CaveOut");
    Weapon* bow = arm(kShortBow);
    PlayerData::m_curUsedBullet[0] = kWoodenArrow;
    PlayerData::setCurUsedBulletNum(0, 4);
    bow->m_curAttr.m_curDurability = 1;
    // arm() filled the slot directly, so the player is told of the change before the bow is worn.
    player->equipChanged();
    control->wearCurrentWeapon(true);
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), -1);
    // The weapon in use is reset to -1, but the slot keeps the bow, unlike the pipe above, which
    // loses its slot as well.
    EXPECT_EQ(slots()[0], bow->m_idx);
    // At home the arrows go to the store instead of the bag, and the slot forgets its round type
    // too.
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(kWoodenArrow), 4);
    EXPECT_EQ(PlayerData::m_curUsedBullet[0], -1);
    EXPECT_EQ(toasts.back(), "Your weapoon is damaged!");
}

}  // namespace
