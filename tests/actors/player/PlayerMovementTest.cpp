// The player's walking and running on the real "Prefabs/role": the speed rules and their factors, what
// the run/walk button does while standing and while moving, the mover's facing and its switch, the legs'
// footsteps by mode, and a move that breaks off the quick return home.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "framework/TimeUnit.h"
#include "support/CaseName.h"
#include "support/HudOf.h"
#include "support/PlayLayer.h"
#include "world/WorldTest.h"
#include "world/returnHome.h"

namespace {

// The tests steer as the stick does: it is made active, dragged in a direction, and after a frame
// the rigidbody shows the resulting velocity and rotation. The fixture's role is made straight
// from the prefab, and its mover is reached through m_moveLogic for the switches the stick does
// not have. The speed flags live in the shared PlayerData and are set before the walk. The return
// home needs a running game, so the last test goes through the controller and the player it hands
// out.
class PlayerMovementTest : public testing_support::WorldTest {
protected:
    PlayerLogic* player = nullptr;
    moveControl* mover = nullptr;

    PlayerMovementTest() {
        auto* role = eng.instantiate("Prefabs/role");
        player = role->getComponent<PlayerLogic>();
        mover = player->m_moveLogic.get();
        frames(1);
    }
    float velocity() const { return player->gameObject().getComponent<engine::Rigidbody2D>()->velocity().length(); }
    // The stick has to be active before it is dragged, and the velocity is read after a frame has
    // carried the drag to the body. The result is a length, so it tells nothing of the direction.
    float walkAt(engine::Vec2 dir) {
        player->MoveStivkActive();
        player->onStickDrag(dir);
        frames(1);
        return velocity();
    }
};

struct SpeedCase {
    const char* name;
    bool run, fatigued, healthy;
    float speed;  // world units a second
};

class PlayerSpeedTable : public PlayerMovementTest, public ::testing::WithParamInterface<SpeedCase> {};

// Running multiplies the 1.8 by 1.5, good health by 1.15 and fatigue by 0.75. Healthy and running
// gives 1.8 x 1.5 x 1.15 = 3.105. Fatigue leaves the health factor out: 1.8 x 0.75 = 1.35, not
// 1.5525.
TEST_P(PlayerSpeedTable, TheDefaultSpeedTimesRunTimesHealth) {
    const auto& c = GetParam();
    // The controller keeps the flags by the time since the last rest: more than two days for fatigue.
    PlayerData::m_lastSleepTime = int64_t{TimeUnit::GameTime.AllTime()} - (c.fatigued ? 172801 : 0);
    // The flag is set to agree with the time above: two days are 172800 s, and 172801 is the first
    // whole second beyond them.
    PlayerData::m_isPiLao = c.fatigued;
    PlayerData::m_isHealth = c.healthy;
    mover->setIsRun(c.run);
    EXPECT_NEAR(walkAt({0, 1}), c.speed, 1e-4f);
    // The speed is checked twice, on the moving body and as the product of the player's own
    // getters, so the two cannot drift apart.
    EXPECT_NEAR(player->getDefaultMoveSpd() * player->getMoveSpeedPecent(), c.speed, 1e-5f);
    EXPECT_EQ(mover->getCurState(), c.run ? moveControl::moveState_run : moveControl::moveState_normal);
}

INSTANTIATE_TEST_SUITE_P(Factors, PlayerSpeedTable,
                         ::testing::Values(SpeedCase{"Walk", false, false, false, 1.8f},
                                           SpeedCase{"Run", true, false, false, 2.7f},
                                           SpeedCase{"RunHealthy", true, false, true, 3.105f},
                                           SpeedCase{"RunFatigued", true, true, false, 2.025f},
                                           SpeedCase{"FatigueWinsOverHealth", false, true, true, 1.35f},
                                           SpeedCase{"WalkHealthy", false, false, true, 2.07f}),
                         testing_support::caseName);

TEST_F(PlayerMovementTest, RunWhileStandingOnlyChoosesTheNextMoveAndWhileMovingSwitchesAtOnce) {
    // Standing, the button stores the mode and the mover stays in its stop state. The 2.7 shows up
    // with the walk that follows.
    player->setPlayerMoveState(PlayerLogic::PlayerMoveState_run);
    EXPECT_EQ(mover->getCurState(), moveControl::moveState_stop);
    EXPECT_FLOAT_EQ(velocity(), 0);
    EXPECT_NEAR(walkAt({1, 0}), 2.7f, 1e-4f) << "the chosen mode is the next move's";
    player->setPlayerMoveState(PlayerLogic::PlayerMoveState_walk);
    player->onStickDrag({1, 0});
    frames(1);
    EXPECT_EQ(mover->getCurState(), moveControl::moveState_normal);
    EXPECT_NEAR(velocity(), 1.8f, 1e-4f);
    player->MoveStivkDisActive();
    frames(1);
    EXPECT_FLOAT_EQ(velocity(), 0);
    // Letting go of the stick stops the body but keeps the chosen mode for the next move.
    EXPECT_EQ(player->m_moveState, PlayerLogic::PlayerMoveState_walk);
    auto legs = player->m_legAnimation->state().current(0);
    ASSERT_TRUE(legs);
    EXPECT_EQ(legs->animationName(), "standby");
}

// The facing is the direction's angle less 90, since rotation 0 looks along +y: (1, 0) gives 0 -
// 90 = -90. It is not wrapped, so (-3, -3) gives -135 - 90 = -225 and not 135.
TEST_F(PlayerMovementTest, TheBodyFacesTheWayItGoesAndAZeroDirectionKeepsIt) {
    auto* body = player->gameObject().getComponent<engine::Rigidbody2D>();
    struct Way {
        engine::Vec2 dir;
        float facing;
    };
    for (const Way& w : {Way{{0, 1}, 0}, Way{{1, 0}, -90}, Way{{-1, 0}, 90}, Way{{-3, -3}, -135 - 90}}) {
        walkAt(w.dir);
        EXPECT_NEAR(body->rotation(), w.facing, 1e-3f) << w.dir.x << ", " << w.dir.y;
    }
    EXPECT_NEAR(walkAt({0, 0}), 0, 1e-6f);
    EXPECT_NEAR(body->rotation(), -225, 1e-3f);
    // The lock holds the facing alone; the body may still be moved.
    mover->setRotationLock(true);
    walkAt({1, 0});
    EXPECT_NEAR(body->rotation(), -225, 1e-3f) << "a locked facing stays";
}

TEST_F(PlayerMovementTest, MovementSwitchedOffStandsStillUntilItIsOnAgain) {
    walkAt({1, 0});
    // Switching off in the middle of a walk ends it, and a drag made meanwhile has no effect. Once
    // it is on again, the walk is started afresh through walkAt().
    mover->setMoveEnable(false);
    EXPECT_FALSE(mover->isMoving());
    player->onStickDrag({1, 0});
    frames(1);
    EXPECT_FLOAT_EQ(velocity(), 0);
    mover->setMoveEnable(true);
    EXPECT_GT(walkAt({1, 0}), 1);
}

TEST_F(PlayerMovementTest, FootstepsSoundWhileWalkingOrRunningOnly) {
    // The sound's entry in mDicAudio shows whether a step was played, so it is erased first, or an
    // earlier step would count. The state is forced on the mover to try each mode without walking.
    auto footstep = [this](moveControl::moveState state) {
        kro::AudioManager::mDicAudio.erase("au_RoleWalk");
        mover->m_state = state;
        mover->playAudio("playsound");
        return kro::AudioManager::mDicAudio.contains("au_RoleWalk");
    };
    EXPECT_TRUE(footstep(moveControl::moveState_normal));
    EXPECT_TRUE(footstep(moveControl::moveState_run));
    EXPECT_FALSE(footstep(moveControl::moveState_attack));
    EXPECT_FALSE(footstep(moveControl::moveState_stop));
    // From here nothing is forced: the legs' own animation has to bring the step within half a
    // second of walking.
    kro::AudioManager::mDicAudio.erase("au_RoleWalk");
    walkAt({1, 0});
    seconds(0.5f);
    EXPECT_TRUE(kro::AudioManager::mDicAudio.contains("au_RoleWalk")) << "the legs' walk has its steps";
}

TEST_F(PlayerMovementTest, AMoveBreaksOffABreakableReturnHome) {
    control->attachPlayer(player);
    control->InitGame();
    untilRunning();
    GameView* hud = testing_support::hudOf(control);
    ASSERT_NE(hud, nullptr);
    // Asked for after InitGame(), so that the countdown hangs on the player the controller uses.
    PlayerLogic* walker = control->playerControl();
    auto* countdown = eng.instantiate("Prefabs/returnHome", &walker->gameObject());
    hud->returnHomePanel().follow(countdown);
    // Set by hand, as the countdown is made here directly. Breaking off has to clear both this
    // flag and the panel's countdown.
    kro::Global::m_isQuickBackHome = true;
    countdown->getComponent<returnHome>()->isCanBreak = false;
    walker->MoveStivkActive();
    frames(1);
    EXPECT_TRUE(hud->returnHomePanel().countdown()) << "one that may not be broken off goes on";
    countdown->getComponent<returnHome>()->isCanBreak = true;
    // The stick is still active from the attempt above, so the drag alone is enough to break off
    // the return.
    walker->onStickDrag({1, 0});
    frames(1);
    EXPECT_FALSE(hud->returnHomePanel().countdown());
    EXPECT_FALSE(kro::Global::m_isQuickBackHome);
}

}  // namespace
