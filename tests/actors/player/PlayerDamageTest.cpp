// Hits taken by the player: each worn piece wears by its definition with the low and broken toasts at
// their bounds, a broken piece that cannot be repaired leaves its slot and the store, the damages cost
// whole HP each, poison costs nothing at once, stuns block the input for 3 s without freeing a block
// someone else holds, and a fallen player takes no more hits.
#include <gtest/gtest.h>

#include "actors/combat/DebuffLogic.h"
#include "actors/player/CombatTest.h"
#include "data/EquipData.h"
#include "framework/Random.h"
#include "state/Equip.h"
#include "support/CaseName.h"
#include "support/PlayLayer.h"

namespace {

// Each test sends hits built by hit() through Attacked() and reads what they leave behind: HP in
// PlayerData, durability in the store, toasts, debuff components and the count of input blocks.
// The fixture starts the player at 100 of 100 HP, so losses can be read straight off. Chance
// effects are made repeatable by seeding kro::Random before each hit, while poison and stuns need
// time to pass before their end shows.
class PlayerDamageTest : public testing_support::CombatTest {
protected:
    static constexpr int32_t kHood = 151;  // wears 1 a hit, repairable

    PlayerDamageTest() {
        PlayerData::m_Hp = 100;
        PlayerData::m_curHp = 100;
    }
    // This is the shared definition in GameData, with its const cast away. A change reaches hoods
    // beyond the one under test, so a test sets the fields it relies on before its hit.
    kro::Common::EquipData& hoodData() {
        return const_cast<kro::Common::EquipData&>(
            *std::dynamic_pointer_cast<kro::Common::EquipData>(kro::Common::GameData::m_materialData.at(kHood)));
    }
    // A worn piece is marked in two places, its own m_isUsed and slot 0 of PlayerData. The result
    // is looked up in the store again, so the tests watch the piece that the store holds.
    Equip* wear(int32_t durability) {
        auto made = std::dynamic_pointer_cast<Equip>(store.createMaterial(kHood));
        made->m_num = 1;
        made->m_curAttr.m_isUsed = true;
        made->m_curAttr.m_curDurability = durability;
        store.AddMaterial(*made);
        PlayerData::setUsedEquip(0, made->m_idx);
        return dynamic_cast<Equip*>(store.getMaterialById(made->m_idx).get());
    }
    // The elements go in the order fire, poison, electric: hit(0, 0, 10) is pure poison and hit(0,
    // 0, 0, 12) pure electricity.
    static AttackAttribute hit(float physical, float fire = 0, float poison = 0, float electric = 0) {
        AttackAttribute a;
        a.m_BaseDamage = physical;
        a.m_AttackType = kro::attack_type::attack_typ_fish;  // ignores armour
        a.m_ElementDamage = {fire, poison, electric};
        return a;
    }
};

struct WearCase {
    const char* name;
    int32_t durability;
    int32_t wearPerHit;
    bool repairable;
    std::vector<std::string> toasts;
    bool staysInSlot;
};

class EquipmentWear : public PlayerDamageTest, public ::testing::WithParamInterface<WearCase> {};

// The low toast goes by the durability before the hit, from 19 down to 8. The piece at 20 falls to
// 15 without a toast, while the one at 8 falls to 7 and still gives it. A piece at 3 that loses 5
// is broken.
TEST_P(EquipmentWear, AHitWearsTheWornPieceWithItsToasts) {
    const WearCase& c = GetParam();
    hoodData().m_DurabilityOff = c.wearPerHit;
    hoodData().isCanReset = c.repairable;
    Equip* hood = wear(c.durability);
    const int32_t idx = hood->m_idx;
    player->Attacked(hit(0));
    EXPECT_EQ(toasts, c.toasts);
    EXPECT_EQ(PlayerData::getUsedEquip(0) == idx, c.staysInSlot);
    EXPECT_EQ(store.getMaterialById(idx) != nullptr, c.staysInSlot);
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 100) << "a hit of no damage costs no HP";
}

const std::string kLow = "Equipment durability is running low!";
const std::string kBroken = "Your equipment is damaged!";

INSTANTIATE_TEST_SUITE_P(Cases, EquipmentWear,
                         ::testing::Values(WearCase{"At20NoTip", 20, 5, true, {}, true},
                                           WearCase{"At19Low", 19, 1, true, {kLow}, true},
                                           WearCase{"At8Low", 8, 1, true, {kLow}, true},
                                           WearCase{"At7NoTip", 7, 1, true, {}, true},
                                           WearCase{"BrokenRepairableStays", 3, 5, true, {kBroken}, true},
                                           WearCase{"BrokenOtherwiseLeaves", 3, 5, false, {kBroken}, false}),
                         testing_support::CaseName());

TEST_F(PlayerDamageTest, EachDamageCostsWholeHpAndPoisonOnlyThroughItsTicks) {
    player->Attacked(hit(7.9f, 3.6f));
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 90) << "7 + 3";
    player->Attacked(hit(0, 0, 10));
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 90) << "poison costs nothing at once";
    seconds(1.05f);
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 80) << "its first tick";
}

TEST_F(PlayerDamageTest, FireSetsThePlayerAlightInOneHitOfFive) {
    int alight = 0;
    for (int i = 0; i < 200; ++i) {
        kro::Random::seed(static_cast<uint32_t>(i));
        PlayerData::m_curHp = 100;
        player->Attacked(hit(0, 30));
        auto burning = player->gameObject().getComponents<DebuffLogic>();
        if (!burning.empty()) {
            ++alight;
            // The burn carries a fifth of the hit's 30 fire damage.
            EXPECT_FLOAT_EQ(burning[0]->m_damage, 6);
            // The burn is removed and a frame passes, so that the next round does not find it
            // again and count it twice.
            player->clearBuf();
            frames(1);
        }
        EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 70);
    }
    // One in five of 200 hits is 40. The seeds are fixed, so the count is the same on each run and
    // the margin of 15 only allows for the generator's spread.
    EXPECT_NEAR(alight, 40, 15);
}

TEST_F(PlayerDamageTest, AStunBlocksInputForThreeSecondsButNeverFreesAnotherBlock) {
    int stunned = 0;
    // Tries one seed after another until a hit stuns. Each of them costs 12 HP, stunned or not.
    for (uint32_t i = 0; i < 100 && stunned == 0; ++i) {
        kro::Random::seed(i);
        PlayerData::m_curHp = 100;
        player->Attacked(hit(0, 0, 0, 12));
        EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 88);
        stunned = control->input().blocks();
    }
    ASSERT_EQ(stunned, 1) << "an electric hit stuns now and then";
    // The blocks are counted, so this makes two. The stun's end takes one off, and a release that
    // cleared the count would let the player move in the middle of the scene.
    control->disableInput(0);  // a scripted scene blocks the input meanwhile
    seconds(3.1f);
    EXPECT_EQ(control->input().blocks(), 1) << "the stun's release leaves the scene's block";
    control->enableInput();
    EXPECT_EQ(control->input().blocks(), 0);
}

TEST_F(PlayerDamageTest, StunsDoNotLengthenEachOther) {
    player->Dizzy();
    seconds(1);
    player->Dizzy();
    EXPECT_EQ(control->input().blocks(), 1);
    // 1 + 2.05 s is just past 3 s after the first stun. Had the second one started the time again,
    // the block would last until 4 s.
    seconds(2.05f);
    EXPECT_EQ(control->input().blocks(), 0) << "back 3 s after the first stun";
}

TEST_F(PlayerDamageTest, AFallenPlayerTakesNoMoreHits) {
    hoodData().m_DurabilityOff = 1;
    Equip* hood = wear(100);
    // 150 damage against 100 HP stops at 0. This hit still wears the hood from 100 to 99, and the
    // next one finds the player down and wears nothing.
    player->Attacked(hit(150));
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 0);
    EXPECT_EQ(hood->getDurability(), 99);
    player->Attacked(hit(10));
    EXPECT_EQ(hood->getDurability(), 99) << "no wear at 0 HP";
}

}  // namespace
