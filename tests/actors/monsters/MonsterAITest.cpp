// The monster's state machine on open ground: the attack decision by distance, fleeing at low HP, the
// pause between attacks, the chase that renews its path, turning home beyond the activation distance
// and parking there, giving up a flight, stuns, and the states a scene pause and death freeze.
#include <gtest/gtest.h>

#include "actors/monsters/MonsterFixture.h"
#include "support/CaseName.h"

namespace {

using testing_support::MonsterFixture;

class MonsterAITest : public MonsterFixture {};

struct AttackCase {
    const char* name;
    float minDistance;
    float distance;
    MonsterAI_State expected;
};

class AttackDecision : public MonsterAITest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackDecision, TheDistanceChoosesAttackChaseOrBackingOff) {
    const AttackCase& c = GetParam();
    Monster* m = monster();
    wake(m);
    m->m_AtkDistance1 = 3;
    m->m_AtkDistance2 = 1.5f;
    m->m_minDistanceToRole = c.minDistance;
    putRole({c.distance, 0});
    EXPECT_EQ(ai(m).getAttackState(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackDecision,
                         ::testing::Values(AttackCase{"WithinMelee", -1, 1.0f, MonsterAI_State_attack},
                                           AttackCase{"AtTheAttackDistance", -1, 3.0f, MonsterAI_State_attack},
                                           AttackCase{"JustBeyondIt", -1, 3.01f, MonsterAI_State_zhiuji},
                                           AttackCase{"TooClose", 1, 0.5f, MonsterAI_State_runawayForAttack}),
                         testing_support::CaseName());

TEST_F(MonsterAITest, BackingOffEndsOnceThePlayerIsFartherThanTheMinimum) {
    Monster* m = monster();
    wake(m);
    m->m_minDistanceToRole = 1;
    m->m_AtkDistance1 = 3;
    putRole({0.5f, 0});
    ai(m).toAttackState();
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_runawayForAttack);
    seconds(1.2f);
    EXPECT_GT(ai(m).m_lastArttackTime, 0) << "it backed away past 1 unit and attacked";
    EXPECT_GT(map->getDistanceToRole(m->gameObject()), 1.0f);
}

TEST_F(MonsterAITest, ItFleesOnNoticingThePlayerAtOrBelowItsFleeingShare) {
    for (float hp : {20.0f, 21.0f}) {
        Monster* m = monster();
        wake(m);
        m->m_runawayByHpPecent = 0.2f;
        m->m_curHp = hp;
        ai(m).setCurState(MonsterAI_State_standby);
        putRole({3, 0});
        frames(1);
        EXPECT_TRUE(ai(m).getIsActive());
        EXPECT_EQ(ai(m).CurState(), hp == 20 ? MonsterAI_State_runaway : MonsterAI_State_zhiuji) << hp;
        eng.destroy(&m->gameObject());
        putRole({6, 0});
        frames(1);
    }
}

TEST_F(MonsterAITest, AFleeingMonsterGivesUpBeyondThreeTimesItsNoticingDistance) {
    Monster* m = monster();
    wake(m);
    m->m_maxLiftDistance = 100;
    m->m_activeDistance = 3;
    putRole({2, 0});
    ai(m).setCurState(MonsterAI_State_runaway);
    ai(m).m_timeCount = 1;  // aims at once, as on noticing
    ai(m).m_isActived = true;
    frames(2);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_runaway);
    EXPECT_LT(m->transform().position().x, 0) << "it runs away from the player";
    putRole({m->transform().position().x + 7.5f, 0});  // beyond twice its noticing distance, within three times
    frames(1);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_runaway);
    EXPECT_TRUE(ai(m).getIsActive());
    putRole({9.5f, 0});  // beyond 3 x 3 from the monster, within the activation distance of 10
    frames(1);
    EXPECT_FALSE(ai(m).getIsActive());
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_wander);
}

TEST_F(MonsterAITest, BetweenAttacksItStandsExactlyItsPause) {
    Monster* m = monster();
    wake(m);
    m->m_attackDelta = 2;
    putRole({0.5f, 0});
    ai(m).m_stateNextAtAttack = MonsterAI_State_attack;
    ai(m).setCurState(MonsterAI_State_attack);
    frames(1);  // without an attack animation the attack ends on the next frame, as a finished one does
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_standby);
    EXPECT_FLOAT_EQ(ai(m).m_standDelta, 2);
    seconds(1.9f);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_standby);
    m->m_attackDelta = 0;  // the next end, without a pause, attacks again at once
    seconds(0.15f);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_attack);
}

TEST_F(MonsterAITest, AHitDuringThePauseWithoutAHurtAnimationKeepsThePause) {
    Monster* m = monster();
    wake(m);
    m->m_attackDelta = 2;
    putRole({0.5f, 0});
    ai(m).m_isActived = true;
    ai(m).setCurState(MonsterAI_State_attack);
    frames(1);
    ASSERT_EQ(ai(m).CurState(), MonsterAI_State_standby);
    seconds(0.5f);
    AttackAttribute hit;
    hit.m_BaseDamage = 5;
    m->Attacked(hit);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_standby);
    EXPECT_EQ(ai(m).NextState(), MonsterAI_State_attack);
    EXPECT_FLOAT_EQ(m->CurHP(), 95);
}

TEST_F(MonsterAITest, AChaseRunsOnTheMeshUntilTheAttackDistance) {
    Monster* m = monster();
    wake(m);
    m->m_AtkDistance2 = 1;  // without its creation jitter
    m->m_attackDelta = 5;   // stand after the first bite
    putRole({3.5f, 0});
    frames(1);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_zhiuji);
    putRole({3.5f, 2});  // the player steps aside: the renewed path follows within 0.6 s
    seconds(2.5f);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_standby) << "it bit and stands its pause";
    EXPECT_LE(map->getDistanceToRole(m->gameObject()), 1.05f);
}

TEST_F(MonsterAITest, FarFromThePlayerItTurnsHomeAndParksThere) {
    Monster* m = monster();
    m->m_maxLiftDistance = 50;
    putRole({3.5f, 0});
    wake(m);
    ASSERT_FALSE(ai(m).m_disActivebyDistance);
    m->gameObject().transform().setPosition({4, 0, 0});  // as if it had chased this far
    putRole({15, 0});                                    // 11 from the monster: beyond D
    frames(1);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_back);
    seconds(3);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_standby);
    EXPECT_TRUE(ai(m).m_disActivebyDistance);
    EXPECT_FALSE(ai(m).getIsActive());
    putRole({5, 0});
    frames(1);
    EXPECT_FALSE(ai(m).m_disActivebyDistance) << "the player within D wakes it in its default state";
}

TEST_F(MonsterAITest, AStunLastsItsTimeThenTheMonsterDecidesAgain) {
    Monster* m = monster();
    wake(m);
    putRole({3, 0});
    ai(m).Dizzyed(1.5f);
    seconds(1.4f);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_dizzy);
    seconds(0.2f);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_zhiuji);
}

TEST_F(MonsterAITest, PausedOrDeadItIgnoresEveryChange) {
    Monster* m = monster();
    wake(m);
    const MonsterAI_State before = ai(m).CurState();
    map->gameObject().broadcastMessage("setPause", true);
    AttackAttribute hit;
    hit.m_BaseDamage = 5;
    m->Attacked(hit);
    ai(m).setCurState(MonsterAI_State_attack);
    EXPECT_EQ(ai(m).CurState(), before);
    map->gameObject().broadcastMessage("setPause", false);
    ai(m).setCurState(MonsterAI_State_die);
    ai(m).setCurState(MonsterAI_State_standby);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_die);
}

}  // namespace
