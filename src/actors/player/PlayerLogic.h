// The player character's behaviour: what the HUD's sticks and run/walk button do to it, the speed rules
// of walking and running, the body's stand-by and walk animations, and the camera's follow. A component
// on the player's object, loaded by the game controller from "Prefabs/role" beside the actor defaults
// (DefaultData); the mover (moveControl) and the legs' skeleton sit on its "legs" child. It lives with
// that object, which the controller keeps for the game.
//
// Every speed is the default speed (1.8 units a second) times the speed factor R x (W x H): R 1.5 while
// the mover's run flag is set, W the weapon's weight while a charged attack runs, H 0.75 while fatigued,
// else 1.15 while healthy. Pressing run while standing only chooses the mode the next move starts in.
//
// So far the attack stick's listeners do nothing, and the body's skeleton is optional; charging,
// striking and the weapon sprites join them with the player's combat.
#pragma once

#include <string>

#include "actors/player/DefaultData.h"
#include "actors/player/moveControl.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"

class PlayerLogic : public kro::BaseScript {
public:
    enum playerState {
        playerState_none = -1,
        playerState_move = 0,
        playerState_readyatk = 1,
        playerState_atk = 2,
        playerState_control = 3,
        playerState_max = 4,
    };
    enum PlayerMoveState {
        PlayerMoveState_none = -1,
        PlayerMoveState_walk = 0,
        PlayerMoveState_run = 1,
        PlayerMoveState_max = 2,
    };

    engine::Ref<moveControl> m_moveLogic;
    engine::Ref<DefaultData> m_defaultData;  // from the first frame
    float m_animaScale = 1;                  // base factor of both animation speeds
    playerState m_state = playerState_none;
    std::string m_standByAnimation;
    std::string m_walkAnimation;
    std::string m_AtkReadyAnimation;
    std::string m_AtkAnimation;
    PlayerMoveState m_moveState = PlayerMoveState_walk;  // walk again once the move stick is let go
    engine::Ref<engine::SkeletonAnimator> m_legAnimation;
    engine::Ref<engine::SkeletonAnimator> m_bodyAnimation;
    bool m_isfishing = false;

    void start() override;

    // The move stick: touched, released, held towards a direction.
    void MoveStivkActive();
    void MoveStivkDisActive();
    void onStickDrag(engine::Vec2 direction);
    // The attack stick: touched, lifted over its cancel area, released, held towards a direction.
    void AttackStickActive();
    void AttackCancel();
    void AcctackStickDisActive();
    void onAttackStickDrag(engine::Vec2 direction);

    // The run/walk button: switches a moving player; while standing only chooses the next move's mode;
    // a charged attack keeps the gait it has.
    void setPlayerMoveState(PlayerMoveState state);
    // The mover's speed: default speed x speed factor (after a weapon change).
    void setmoveASpeed();
    // R x (W x H), in single precision.
    float getMoveSpeedPecent() const;
    // The default speed; resets the animation factor to 1.
    float getDefaultMoveSpd();

    // The body's stand-by animation (unless it plays already); ends the fishing pose and unlocks the facing.
    void standByAnimation();
    void playBodyAnimation(const std::string& anima, bool loop);

    bool IsFishing() const { return m_isfishing; }
    void IsFishing(bool fishing) { m_isfishing = fishing; }

private:
    // A charge or a strike of the attack stick runs; the charged attack joins with the player's combat.
    bool isAttacking() const { return false; }
    // The legs' time scale (animation factor x speed factor) and the mover's speed.
    void applySpeed();
    void setLegsTimeScale(float scale);
    // The HUD's quick return home ends when the player moves (one that may be broken off).
    void breakReturnHome() const;
};
