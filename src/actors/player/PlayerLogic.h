// The player character's behaviour: what the HUD's sticks do to it, its movement mode and the camera's
// follow. A component on the player's object, loaded by the game controller from "Prefabs/role"; it
// lives with that object, which the controller keeps for the game.
//
// So far it holds the hooks the start-up chain wires: the sticks' listeners, the walk or run mode and
// the weapon change's speed refresh. On its first frame it gives the main camera its body to follow.
// Moving, attacking and the rest join it with the player's own code.
#pragma once

#include "engine/core/Math.h"
#include "framework/BaseScript.h"

class PlayerLogic : public kro::BaseScript {
public:
    enum PlayerMoveState {
        PlayerMoveState_none = -1,
        PlayerMoveState_walk = 0,
        PlayerMoveState_run = 1,
        PlayerMoveState_max = 2,
    };

    PlayerMoveState m_moveState = PlayerMoveState_walk;  // last movement mode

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

    void setPlayerMoveState(PlayerMoveState state) { m_moveState = state; }
    // Refreshes the movement speed after a weapon change.
    void setmoveASpeed();
};
