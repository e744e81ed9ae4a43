// The player's charged attack on the real "Prefabs/role": the charge fixes the damage of a release
// (min + (max - min) x charge ratio), stamina, a press during a strike, the weapon's weight on the
// speed while charging, the weapon in use's attack and sprites (and bare hands after a weapon), the aim
// cone by weapon, a bow's shot (its arrows, their spread and the round spent) and a strike's hit frame
// reaching what stands in the hit box.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/combat/AttackShootItem.h"
#include "actors/combat/trainingDummy.h"
#include "actors/player/CombatTest.h"
#include "engine/physics/CircleCollider2D.h"
#include "support/CaseName.h"
#include "support/PlayLayer.h"

namespace {

// Most tests here play a whole attack: a loadout is put into the shared PlayerData, equipChanged()
// makes the player take it up, then press(), seconds() and release() drive the charge. The results
// are read from the attack logic, the stamina, the toasts and the objects in the scene. Changes to
// the loadout come before equipChanged(), and a bow needs a round loaded before its press. The
// last two tests leave that path, for the backpack's attachment and for a scripted scene.
class PlayerAttackTest : public testing_support::CombatTest {};

struct ChargeCase {
    const char* name;
    float held;    // seconds
    float damage;  // bare hands: 5 to 10 over 3 s
};

class ChargeTable : public PlayerAttackTest, public ::testing::WithParamInterface<ChargeCase> {};

// Half of the 3 s gives 5 + (10 - 5) x 1.5 / 3 = 7.5. At 4.5 s the ratio stays at 1, so the
// release still deals 10.
TEST_P(ChargeTable, TheReleaseDealsMinPlusTheChargedShare) {
    press();
    seconds(GetParam().held);
    release();
    // Bare hands gain 5 / 3 damage a second, so the tolerance of 0.05 allows for about 0.03 s of
    // charge, a frame or two of stepping.
    EXPECT_NEAR(damageOfRelease(), GetParam().damage, 0.05f);
    EXPECT_EQ(player->m_atkLogic->m_state, attackLogic::attackState_attack);
    EXPECT_FLOAT_EQ(control->stamina().naili(), 90) << "a released attack costs 10 stamina";
}

INSTANTIATE_TEST_SUITE_P(BareHands, ChargeTable,
                         ::testing::Values(ChargeCase{"AtOnce", 0, 5}, ChargeCase{"Half", 1.5f, 7.5f},
                                           ChargeCase{"Full", 3, 10}, ChargeCase{"LongerChangesNothing", 4.5f, 10}),
                         testing_support::caseName);

TEST_F(PlayerAttackTest, WithoutStaminaTheChargeStopsGrowingAndAPressIsRefused) {
    press();
    seconds(1.5f);
    // The charge stands at 5 + 5 x 1.5 / 3 = 7.5 here. With stamina left, the next second would
    // carry it to about 9.17.
    control->stamina().setNaili(0);
    seconds(1);
    release();
    EXPECT_NEAR(damageOfRelease(), 7.5f, 0.05f) << "the damage reached";
    // Ends the strike by hand. Otherwise the next press would count as one made during a strike
    // and not as a fresh one.
    player->bodyAnimationComplete(*player->m_bodyAnimation->state().current(0));
    press();
    EXPECT_FALSE(player->m_atkLogic->isInAttack());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "Insufficient STA!");
}

// The press during the strike leaves a mark in m_isContinueAttackReady, and the new charge begins
// when the strike is over.
TEST_F(PlayerAttackTest, APressDuringAStrikeChargesAgainFromZeroWhenItEnds) {
    press();
    seconds(1);
    release();
    press();
    EXPECT_TRUE(player->m_atkLogic->m_isContinueAttackReady);
    seconds(1);  // the strike ends (the press set the body to the charge's speed, half with bare hands)
    EXPECT_EQ(player->m_atkLogic->m_state, attackLogic::attackState_ready);
    // The 0.45 s strike takes 0.9 s at half speed, which leaves about 0.1 s of charge. A count
    // kept from the first charge or started at the press would be 1 s or more.
    EXPECT_LT(player->m_atkLogic->m_attackReadyTimeCount, 0.2f);
}

TEST_F(PlayerAttackTest, AReleaseWithoutAChargeOnlyTellsHowToAttack) {
    release();
    EXPECT_EQ(toasts, std::vector<std::string>{"Please drag button to attack"});
    player->AttackCancel();
    press();
    // A cancel ends in attackover, where the release that follows neither strikes nor takes the 10
    // stamina, hence the full 100 below.
    player->AttackCancel();
    release();
    EXPECT_EQ(player->m_atkLogic->m_state, attackLogic::attackState_attackover) << "a cancelled charge ignores it";
    EXPECT_FLOAT_EQ(control->stamina().naili(), 100);
}

TEST_F(PlayerAttackTest, TheWeaponInUseSetsTheAttackItsAnimationsAndItsSprite) {
    arm(kMachete);
    player->equipChanged();
    const attackLogic& atk = *player->m_atkLogic;
    EXPECT_EQ(atk.AttackType(), kro::attack_type::attack_typ_cuting);
    EXPECT_FLOAT_EQ(atk.MaxReadyTime(), 1);
    EXPECT_EQ(player->m_AtkAnimation, "Melee1Atk");
    EXPECT_EQ(player->m_standByAnimation, "Melee1Standby");
    EXPECT_EQ(player->m_bodyAnimation->state().current(0)->animationName(), "Melee1Standby");
    // Asserted, since the next line takes element 0.
    ASSERT_EQ(player->m_weaponBoneObjectTemp.size(), 1u);
    // The pointer is kept across the change to bare hands: the sprite's object has to outlive it,
    // hidden and not destroyed.
    auto* sprite = player->m_weaponBoneObjectTemp[0].get();
    EXPECT_TRUE(sprite->gameObject().activeInHierarchy());
    EXPECT_EQ(sprite->gameObject().parent()->name(), "weapon_r");
    EXPECT_EQ(atk.m_attackAttr->m_bleedChance, 15) << "the machete makes its hits bleed";

    // -1 stands for no weapon in use. The player takes it up at the equipChanged() that follows.
    PlayerData::setCurUsedWeaponPosIdx(-1);
    player->equipChanged();
    EXPECT_EQ(atk.AttackType(), kro::attack_type::attack_typ_normal) << "bare hands punch, whatever was held";
    EXPECT_FLOAT_EQ(atk.MaxReadyTime(), 3);
    EXPECT_EQ(atk.m_attackAttr->m_bleedChance, 0);
    EXPECT_FALSE(sprite->gameObject().activeInHierarchy());
    EXPECT_EQ(player->m_AtkAnimation, "NormalAtk");
}

TEST_F(PlayerAttackTest, AWeaponsWeightSlowsOnlyWhileCharging) {
    arm(kShortBow);
    // A loaded round is needed here, or the bow would refuse the press and neither the weight nor
    // the cone would show.
    PlayerData::m_curUsedBullet[0] = kWoodenArrow;
    PlayerData::setCurUsedBulletNum(0, 5);
    player->equipChanged();
    EXPECT_FLOAT_EQ(player->getMoveSpeedPecent(), 1);
    press();
    // 1.08 is 0.6 of the plain walking speed of 1.8. The factor was still 1 just before the press,
    // so holding the bow costs no speed.
    EXPECT_NEAR(player->getDefaultMoveSpd() * player->getMoveSpeedPecent(), 1.08f, 1e-5f);
    const atkRangeEffect& cone = *player->m_rangeEft;
    EXPECT_TRUE(cone.gameObject().activeSelf());
    EXPECT_EQ(cone.m_curRangeIdx, 3) << "a bow's cone reaches 4";
    EXPECT_FLOAT_EQ(cone.currentAngle(), 30);
    seconds(1.2f);
    // The 8 degrees are the whole cone, so an arrow may stray 4 to either side, the short bow's
    // halfSpreadMin in the shot table.
    EXPECT_NEAR(cone.currentAngle(), 8, 0.01f) << "narrowed to the bow's tightest spread at full charge";
}

TEST_F(PlayerAttackTest, ABowWithoutRoundsDoesNotCharge) {
    arm(kShortBow);
    player->equipChanged();
    press();
    EXPECT_FALSE(player->m_atkLogic->isInAttack());
    EXPECT_EQ(toasts.size(), 1u) << "the key_needArrow message";
}

struct ShotCase {
    const char* name;
    int32_t weapon;
    size_t projectiles;   // its bulletNum
    float halfSpreadMin;  // half its tightest cone, degrees: the spread of a full charge
    float charged;        // the release of a full charge: the weapon's most
};

class ShotTable : public PlayerAttackTest, public ::testing::WithParamInterface<ShotCase> {};

// Follows one full charge from the press to the arrows in the scene and compares each arrow's
// heading with the way the player faced before the press.
TEST_P(ShotTable, AShotFiresTheLoadedArrowsWithinTheChargedSpreadAndSpendsOneRound) {
    const ShotCase& c = GetParam();
    arm(c.weapon);
    PlayerData::m_curUsedBullet[0] = kWoodenArrow;
    PlayerData::setCurUsedBulletNum(0, 5);
    player->equipChanged();
    frames(1);
    const float facing = player->transform().rotation();
    press();
    seconds(2);
    release();
    const engine::Engine& e = eng;
    std::vector<AttackShootItem*> shots;
    // The arrows appear some frames after the release, so the loop looks for them frame by frame,
    // 120 at most. It stops at the first frame that has any, so all arrows of a shot must appear
    // together for the count below to hold.
    for (int i = 0; i < 120 && shots.empty(); ++i) {
        frames(1);
        shots = e.findObjectsOfType<AttackShootItem>();
    }
    ASSERT_EQ(shots.size(), c.projectiles);
    for (const AttackShootItem* shot : shots) {
        EXPECT_EQ(shot->gameObject().name(), "player_arrow_40(Clone)");
        EXPECT_EQ(shot->getAttacker(), &player->gameObject());
        EXPECT_FLOAT_EQ(shot->otherDamage(), c.charged);
        float off = shot->transform().rotation() - facing;
        // Brings the difference into -180 to 180, so that a turn past the full circle counts as
        // small: 359 becomes -1.
        off = std::remainder(off, 360.0f);
        EXPECT_LE(std::fabs(off), c.halfSpreadMin + 1e-3f);
        // Rotation 0 faces +y while cos and sin count from +x, hence the 90: rotation 0 gives the
        // direction (0, 1).
        const float a = (shot->transform().rotation() + 90) * engine::kDegToRad;
        EXPECT_NEAR(shot->m_dir.x, std::cos(a), 1e-4f);
        EXPECT_NEAR(shot->m_dir.y, std::sin(a), 1e-4f);
    }
    // The triple crossbow sends three arrows and still goes from 5 rounds to 4, as the short bow
    // does with one.
    EXPECT_EQ(PlayerData::getCurUsedBulletNum(0), 4) << "one round a shot, whatever leaves the bow";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotTable,
                         ::testing::Values(ShotCase{"ShortBow", 35, 1, 4, 12},
                                           ShotCase{"TripleCrossbow", 108, 3, 5, 32}),
                         testing_support::CaseName());

TEST_F(PlayerAttackTest, TheHitFrameStrikesWhatStandsInTheBoxAndWearsTheWeaponOnce) {
    Weapon* machete = arm(kMachete);
    player->equipChanged();
    const int32_t fresh = machete->getDurability();
    std::vector<trainingDummy*> dummies;
    // Three targets side by side tell apart what counts per target and what counts per strike:
    // three attack events and three losses of HP, but one point of durability.
    for (float x : {-0.3f, 0.0f, 0.3f}) {
        auto* o = eng.createObject("dummy");
        o->setTag("Monster");
        o->transform().setPosition({x, 0.8f, 0});
        o->addComponent<engine::CircleCollider2D>()->m_radius = 0.15f;
        dummies.push_back(o->addComponent<trainingDummy>());
    }
    frames(2);
    press();
    // One second is the machete's MaxReadyTime, so the release carries its full 18.
    seconds(1);
    release();
    seconds(0.5f);
    for (auto* d : dummies) EXPECT_NEAR(d->m_curHp, 100 - 18, 0.01f) << "a full charge of the machete";
    EXPECT_EQ(attackEvents, 3);
    EXPECT_EQ(machete->getDurability(), fresh - 1);
}

TEST_F(PlayerAttackTest, TheBackpackHidesAndShows) {
    auto* body = player->m_bodyAnimation.get();
    const auto& attachments = body->skeletonData()->attachments();
    auto bagAlpha = [&] {
        for (size_t i = 0; i < attachments.size(); ++i)
            if (attachments[i].path == "bag_1") return body->skeleton().attachmentColor(static_cast<int32_t>(i)).a;
        // A missing attachment gives -1, which fails both checks below instead of passing for a
        // hidden bag.
        return -1.0f;
    };
    player->disableBag();
    EXPECT_FLOAT_EQ(bagAlpha(), 0);
    player->showBag();
    EXPECT_FLOAT_EQ(bagAlpha(), 1);
}

TEST_F(PlayerAttackTest, AScriptedSceneWalksThePlayerToAPointAndStrikesWithAFullCharge) {
    bool arrived = false;
    // The callback takes an object and a member function, so the flag is wrapped in a struct. It
    // lives to the end of the test and so outlasts the walk.
    struct Flag {
        bool* set;
        void done() { *set = true; }
    } flag{&arrived};
    player->transform().setPosition({0, 0, 0});
    player->MoveToDestPos({2, 0}, kro::Callback<>(&flag, &Flag::done), 1);
    seconds(0.5f);
    EXPECT_FALSE(arrived);
    seconds(0.6f);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(player->transform().position().x, 2, 0.1f) << "2 units in 1 s";

    const float wait = player->attackWithCinema(90);
    EXPECT_NEAR(wait, 3 + 0.45f, 1e-4f) << "the longest bare-hand charge and the strike";
    EXPECT_FLOAT_EQ(player->transform().rotation(), 90);
    // 3.1 s lies between the end of the charge at 3 s and the end of the strike at 3.45 s, so the
    // strike is still running when it is read.
    seconds(3.1f);
    EXPECT_EQ(player->m_atkLogic->m_state, attackLogic::attackState_attack);
    EXPECT_NEAR(damageOfRelease(), 10, 0.05f);
}

}  // namespace
