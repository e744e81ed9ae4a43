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
