// The stamina rules of the game controller's frame (running and holding a charge drain it, a released
// attack costs 10, 2 s after the last drain it regains 10 a second, at 0 the HUD walks), and the
// fatigue and rested flags from the game time since the last rest.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "support/PlayLayer.h"
#include "views/hud/HudTest.h"

namespace {

class StaminaTest : public testing_support::HudTest {
protected:
    engine::GameObject* role = nullptr;
    moveControl* mover = nullptr;

    StaminaTest() {
        role = eng.instantiate(*eng.resources().loadTemplate("Prefabs/role"));
        control->attachPlayer(role->getComponent<PlayerLogic>());
        frames(1);
        mover = control->playerControl()->m_moveLogic.get();
    }
    void running(bool run) { mover->m_state = run ? moveControl::moveState_run : moveControl::moveState_stop; }
};

TEST_F(StaminaTest, RunningDrainsTwoASecondAndRegainStartsOnlyAfterTwoSeconds) {
    running(true);
    seconds(1);
    EXPECT_NEAR(control->stamina().naili(), 98, 0.05f);
    running(false);
    seconds(2);
    EXPECT_NEAR(control->stamina().naili(), 98, 0.05f) << "no regain up to 2 s";
    seconds(0.5f);
    EXPECT_GT(control->stamina().naili(), 98);
    seconds(2);
    EXPECT_FLOAT_EQ(control->stamina().naili(), 100) << "never above 100";
}

TEST_F(StaminaTest, AReleasedAttackCostsTenAndNeverGoesBelowZero) {
    control->stamina().setNaili(5);
    control->comsumeNaliByAttack();
    EXPECT_FLOAT_EQ(control->stamina().naili(), 0);
    EXPECT_FLOAT_EQ(control->stamina().secondsSinceDrain(), 0);
}

TEST_F(StaminaTest, RunningToEmptyToastsAndTheHudWalks) {
    view->keyRun();
    ASSERT_TRUE(view->isCurrentMoveFlagISRun());
    control->stamina().setNaili(0.01f);
    running(true);
    frames(2);
    EXPECT_FLOAT_EQ(control->stamina().naili(), 0);
    EXPECT_EQ(toasts().back(), "Insufficient STA!");
    EXPECT_FALSE(view->isCurrentMoveFlagISRun());
}

// A stun switches the sticks off while a charge is held: the attack stick lets go while it is off, so
// its release is ignored, but the charge is no longer held.
TEST_F(StaminaTest, AChargeLetGoWhileTheSticksAreOffNoLongerDrains) {
    PlayerLogic* player = control->playerControl();
    view->addAtkStickActiveDelegate({player, &PlayerLogic::AttackStickActive});  // as the game wires them
    view->addAtkStickDisActiveDelegate({player, &PlayerLogic::AcctackStickDisActive});
    press("Canvas/stick_atk");
    ASSERT_TRUE(player->m_atkLogic->isInAttack());
    control->disableInput(0);
    control->enableInput();
    release("Canvas/stick_atk");
    control->stamina().setNaili(0);
    seconds(3);
    EXPECT_GT(control->stamina().naili(), 5) << "regains 2 s after the stick came up";
}

// At 0 stamina the HUD falls back to walking while a charge is held; after the strike the player walks
// on (a run would drain the empty gauge every frame, and the HUD shows walking, so nothing ends it).
TEST_F(StaminaTest, TheFallBackToWalkingDuringAChargeOutlastsTheStrike) {
    PlayerLogic* player = control->playerControl();
    view->addRunBtnDelegate({control, &GameControl::onChagePlayerMoveState});  // as the game wires it
    view->keyRun();
    mover->toRun();
    player->AttackStickActive();
    control->stamina().setNaili(0);
    frames(2);
    ASSERT_FALSE(view->isCurrentMoveFlagISRun());
    player->AcctackStickDisActive();
    player->bodyAnimationComplete(*player->m_bodyAnimation->state().current(0));
    EXPECT_NE(mover->getCurState(), moveControl::moveState_run);
    seconds(3);
    EXPECT_GT(control->stamina().naili(), 5);
}

TEST_F(StaminaTest, FatigueAfterTwoDaysSinceTheLastRestAndRestedForTwoHours) {
    const int64_t now = TimeUnit::GameTime.AllTime();
    PlayerData::m_lastSleepTime = now - 172800;
    PlayerData::m_isHealth = true;
    frames(1);
    EXPECT_FALSE(PlayerData::m_isPiLao) << "exactly two days is not yet fatigue";
    EXPECT_FALSE(PlayerData::m_isHealth);
    PlayerData::m_lastSleepTime = now - 172801;
    frames(1);
    EXPECT_TRUE(PlayerData::m_isPiLao);
    EXPECT_TRUE(view->widgets().m_noHealthBut->activeSelf());
    PlayerData::m_lastSleepTime = now;  // a rest
    PlayerData::m_isHealth = true;
    frames(1);
    EXPECT_FALSE(PlayerData::m_isPiLao);
    EXPECT_TRUE(view->widgets().m_healthBut->activeSelf());
    PlayerData::m_lastSleepTime = now - 7201;
    frames(1);
    EXPECT_FALSE(PlayerData::m_isHealth);
    EXPECT_FALSE(view->widgets().m_healthBut->activeSelf());
}

}  // namespace
