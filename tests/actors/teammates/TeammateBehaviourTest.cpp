// A teammate in the field: following at its speed rule with path requests every 0.5 s, the jump to the
// player at 6 units, strikes paced by the strike animation and m_attackDelta, a fight given up far from
// the player, the stun, and leaving the field at 0 HP with its file written. At home it stays put.
#include <gtest/gtest.h>

#include <filesystem>

#include "actors/combat/AttackShootItem.h"
#include "actors/teammates/TeammateFixture.h"
#include "engine/io/Files.h"
#include "engine/scene/Time.h"
#include "support/CaseName.h"
#include "support/PlayLayer.h"

namespace {

// The fixture creates Mia, goes with her to a field map and notes where the player stands, the
// point from which the tests measure. A test then places her with miaAt(), gives her a target if
// it is about a fight, and lets time pass: single physics steps for following, frames or seconds
// for strikes and stuns. What she decided is read from m_teamState, her path agent and her target.
// The order in the constructor matters: she must exist before the map change to be taken along,
// and the player's position counts after it.
class TeammateBehaviour : public testing_support::TeammateFixture {
protected:
    engine::Vec2 origin{};

    TeammateBehaviour() {
        makeMia();
        go("Prefabs/map/CaveOutSide");
        origin = player().transform().position().xy();
        frames(2);
    }
    // Mia at an offset from the player, standing, before the next physics steps.
    void miaAt(engine::Vec2 offset) {
        put(mia->gameObject(), origin + offset);
        // Clears what she did on her own since the map was entered. A part-run path count would
        // bring the next request early, and an old path would move her off her place.
        mia->m_navAgent->stop();
        mia->m_findpathTimeCount = 0;
        mia->onStandby();
    }
    // One step is 0.02 s, so 24 of them make 0.48 s.
    void physicsSteps(int n) {
        for (int i = 0; i < n; ++i) eng.step(engine::Time::fixedDeltaTime());
    }
    // A bare object with a position is enough for the choice between striking, running up and
    // giving up.
    engine::GameObject* targetAt(engine::Vec2 offset) {
        auto* t = eng.createObject("target");
        put(*t, origin + offset);
        return t;
    }
};

TEST_F(TeammateBehaviour, TheTeammateInUseGoesAlongIntoTheField) {
    EXPECT_TRUE(mia->gameObject().activeInHierarchy());
    EXPECT_EQ(mia->m_follower.get(), &player());
    EXPECT_LT(mia->distanceToFollower(), TeammateLogic::kTeleportDistance) << "caught up with the player";
}

struct Follow {
    const char* name;
    float distance;
    float speed;  // of the path agent; 0: it stands
};

class FollowSpeed : public TeammateBehaviour, public ::testing::WithParamInterface<Follow> {};

TEST_P(FollowSpeed, FromTheDistanceToThePlayer) {
    miaAt({GetParam().distance, 0});
    physicsSteps(1);
    if (GetParam().speed == 0) {
        EXPECT_EQ(mia->m_teamState, TeammateLogic::TeammateState_standby);
    } else {
        EXPECT_EQ(mia->m_teamState, TeammateLogic::TeammateState_follow);
        EXPECT_NEAR(mia->m_navAgent->m_maxSpeed, GetParam().speed, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowSpeed,
                         ::testing::Values(Follow{"WithinOneUnitItStands", 0.95f, 0},
                                           Follow{"JustBeyondItCreeps", 1.05f, 0.44f},
                                           Follow{"AtOneAndAHalf", 1.5f, 2.6f},
                                           Follow{"FromTwoUnitsOnTopSpeed", 3.5f, 5}),
                         testing_support::caseName);

TEST_F(TeammateBehaviour, SixUnitsBehindItJumpsToThePlayerAndDropsItsFight) {
    miaAt({5.9f, 0});
    mia->setAttackTarget(targetAt({5.5f, 0}));
    physicsSteps(1);
    EXPECT_NEAR(at(*mia).x, origin.x + 5.9f, 1e-3) << "5.9 units: no jump";
    // The target set above is still hers at this point, so finding none after the jump shows that
    // the jump dropped it.
    miaAt({0, 6.5f});
    physicsSteps(1);
    // She lands 0.3 to the left of the player and 0.3 below, not on the same spot.
    EXPECT_NEAR(at(*mia).x, origin.x - 0.3f, 1e-3);
    EXPECT_NEAR(at(*mia).y, origin.y - 0.3f, 1e-3);
    EXPECT_EQ(mia->m_attackTarget.get(), nullptr);
}

TEST_F(TeammateBehaviour, PathRequestsGoOutEveryHalfSecondWhileFollowing) {
    miaAt({3, 0});
    physicsSteps(24);
    EXPECT_FALSE(mia->m_navAgent->hasPath()) << "0.48 s";
    physicsSteps(2);
    EXPECT_TRUE(mia->m_navAgent->hasPath()) << "0.52 s";
    EXPECT_LT(mia->m_findpathTimeCount, 0.05f) << "the count starts again";
}

// The delay runs from the end of the strike. The second look comes at 0.55 s + m_attackDelta, when
// a delay counted from the start would already have let her strike. The last one, at 0.85 s +
// m_attackDelta, is past the 0.7 s strike and the whole delay.
TEST_F(TeammateBehaviour, TheFirstStrikeIsAtOnceAndTheNextWaitsTheDelayAfterTheStrike) {
    miaAt({0.5f, 0});
    mia->setAttackTarget(targetAt({0.5f, 0.8f}));
    frames(1);
    EXPECT_EQ(mia->m_teamState, TeammateLogic::TeammateState_attack);
    seconds(0.75f);  // the strike animation lasts 0.7 s
    EXPECT_EQ(mia->m_teamState, TeammateLogic::TeammateState_standby);
    seconds(data->m_attackDelta - 0.2f);
    EXPECT_EQ(mia->m_teamState, TeammateLogic::TeammateState_standby);
    seconds(0.3f);
    EXPECT_EQ(mia->m_teamState, TeammateLogic::TeammateState_attack);
}

TEST_F(TeammateBehaviour, AStrikeWithoutItsAnimationEndsAtOnceInsteadOfHoldingItForEver) {
    // With no such animation nothing would ever report the strike's end, so she has to return to
    // standby herself.
    mia->m_attackAnimation = "no such animation";
    miaAt({0.5f, 0});
    mia->setAttackTarget(targetAt({0.5f, 0.8f}));
    frames(1);
    EXPECT_EQ(mia->m_teamState, TeammateLogic::TeammateState_standby);
    EXPECT_LT(mia->m_attackDeltaTimeCount, data->m_attackDelta) << "the next try waits the delay";
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"no strike animation"}));
}

TEST_F(TeammateBehaviour, ATargetOutOfReachIsRunAtAndAFightFarFromThePlayerIsGivenUp) {
    miaAt({0.5f, 0});
    mia->setAttackTarget(targetAt({0.5f, 3}));
    frames(1);
    EXPECT_EQ(mia->m_teamState, TeammateLogic::TeammateState_toAttack);
    // The target is again 3 units from her; what has changed is her own distance from the player,
    // now just over m_unBattleDistance.
    miaAt({data->m_unBattleDistance + 0.1f, 0});
    mia->setAttackTarget(targetAt({data->m_unBattleDistance + 0.1f, 3}));
    frames(1);
    EXPECT_EQ(mia->m_attackTarget.get(), nullptr);
}

TEST_F(TeammateBehaviour, AShotLeavesTheBoneAlongItsFacingWithTheWeaponsDamageAndAMissingBoneFiresNothing) {
    miaAt({2, 0});
    mia->transform().setRotation(90);  // facing -x
    // The event's text holds the bone and the prefab, parted by a comma. Rotation 90 turns +y to
    // -x, hence the direction (-1, 0).
    mia->spineEvent({.name = "shoot", .stringValue = "muzzle,Prefabs/arrow/mia_arrow"});
    auto shots = eng.findObjectsOfType<AttackShootItem>();
    ASSERT_EQ(shots.size(), 1u);
    AttackShootItem* shot = shots[0];
    EXPECT_NEAR(shot->m_dir.x, -1, 1e-4);
    EXPECT_NEAR(shot->m_dir.y, 0, 1e-4);
    EXPECT_EQ(shot->getAttacker(), &mia->gameObject());
    EXPECT_EQ(shot->otherDamage(), static_cast<float>(data->getCurrAtk()));
    EXPECT_GT(data->getCurrAtk(), 0) << "her bow";
    EXPECT_EQ(shot->gameObject().parent(), &control->mapScript()->gameObject()) << "it goes with the map";

    mia->spineEvent({.name = "shoot", .stringValue = "no_bone,Prefabs/arrow/mia_arrow"});
    // Still one shot, the first: the unknown bone added none, not even one from her own position.
    EXPECT_EQ(eng.findObjectsOfType<AttackShootItem>().size(), 1u);
}

TEST_F(TeammateBehaviour, AStunHoldsItForThreeSeconds) {
    // At 3 units she would follow and ask for a path every half second, so a missing path after
    // 2.9 s shows that the stun holds the following back too.
    miaAt({3, 0});
    mia->Dizzy();
    mia->addDebuf(3, 0, kro::Debuff_type::Debuff_type_dian);
    seconds(2.9f);
    EXPECT_EQ(mia->m_teamState, TeammateLogic::TeammateState_dazzy);
    EXPECT_FALSE(mia->m_navAgent->hasPath());
    seconds(0.3f);
    EXPECT_NE(mia->m_teamState, TeammateLogic::TeammateState_dazzy);
}

TEST_F(TeammateBehaviour, AtZeroHpItLeavesTheFieldWithItsFileWrittenAndComesBackHome) {
    AttackAttribute blow;
    blow.m_BaseDamage = 10000;
    mia->Attacked(blow);
    EXPECT_EQ(data->getCurHp(), 0);
    EXPECT_FALSE(mia->gameObject().activeSelf());
    ASSERT_TRUE(std::filesystem::exists(miaFile()));
    // HP 0 is a valid value in the file, so the record reads back and keeps her unfit.
    EXPECT_EQ(TeammateSerizlizaData::fromBytes(*engine::files::readBytes(miaFile()), "test")->m_curHp, 0);

    go("Prefabs/map/CaveOut");
    EXPECT_TRUE(mia->gameObject().activeSelf()) << "placed at home again, with 0 HP";
    go("Prefabs/map/CaveOutSide");
    EXPECT_FALSE(mia->gameObject().activeSelf()) << "unfit to be carried, she stays at home";
}

}  // namespace
