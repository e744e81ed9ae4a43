// The player's mover: drives the player's rigid body with a velocity, turns the body to face the way it
// goes, plays the legs' skeleton ("move" while going, "standby" while stopped, with a footstep at each
// "playsound" event while walking or running) and keeps the movement mode that the player behaviour and
// the stamina rules read. A component on the legs' object of the player's template, beside the legs'
// skeleton; it lives with the player.
//
// Run and walk differ only by the speed the player behaviour sets and the legs' time scale. The run flag
// outlives a move: it is the mode the next move starts in.
#pragma once

#include <string>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class moveControl : public engine::Component {
public:
    enum moveState {
        moveState_none = -1,
        moveState_normal = 0,  // walking
        moveState_run = 1,
        moveState_attack = 2,  // moving while charging or attacking
        moveState_stop = 3,
        moveState_max = 4,
    };

    engine::Ref<engine::Rigidbody2D> m_rigidbody;
    float m_spd = 0;  // world units per second
    bool m_enableMove = true;
    moveState m_state = moveState_stop;
    engine::Ref<engine::SkeletonAnimator> m_spineAnimation;  // the legs, from the first frame
    std::string m_walkAnimation = "move";
    std::string m_standbyAnimation = "standby";
    bool m_lockRotation = false;   // set while charging: moving does not turn the body
    bool m_lastMoveIsRun = false;  // the run flag

    void start() override;
    void onDestroy() override;

    // Velocity along the direction at the current speed (none for a zero direction, which keeps the
    // facing); nothing while movement is off.
    void move(engine::Vec2 dir);
    // Takes effect at the next move.
    void setSpeed(float spd) { m_spd = spd; }
    void toWalk();
    void toRun();
    void toAttack();
    void stop();
    // Switching movement off also stops.
    void setMoveEnable(bool moveable);
    void setRotationLock(bool needlock) { m_lockRotation = needlock; }
    // The run flag alone; the mode stays.
    void setIsRun(bool isRun) { m_lastMoveIsRun = isRun; }
    // Movement on and a mode below stop.
    bool isMoving() const;
    bool isRuning() const { return m_lastMoveIsRun; }
    bool isResetRun() const { return m_lastMoveIsRun; }
    moveState getCurState() const { return m_state; }
    void setWalkAnimation(const std::string& anima);
    void setStandbyAnimation(const std::string& anima) { m_standbyAnimation = anima; }

    // The legs' animation event: "playsound" is a footstep while walking or running.
    void playAudio(const std::string& eventName) const;

private:
    void playLegs(const std::string& anima);
};
