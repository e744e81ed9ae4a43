// The state machine that drives one monster: it idles, wanders, notices the player, chases on the
// navigation mesh, attacks, flees, returns home, reels, is hurt and dies, from the distances to the
// player and to its home, the monster's HP and the monster's authored ranges and pauses. It animates
// nothing itself: every change is announced (mStateWillChangeHnadler, then mStateChangeHnadler) and the
// monster reacts. A component on the monster's object beside its Monster, which wires it at creation;
// it lives with that object. Far from the player it parks and costs nothing until the player comes near.
// For a boss it also reports the start and end of the fight to analytics and brings the map's music
// back when the boss dies.
//
// The activation distance D is the distance from the centre of the main camera's view to its corner,
// in world units, plus 2.5 and the AI's own m_addActiveDistance: a monster that walks off the screen
// by more than that turns home.
#pragma once

#include <cstdint>

#include "actors/monsters/MonsterAI_State.h"
#include "engine/core/Math.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"
#include "framework/Delegate.h"

class Monster;

class monsterAI : public kro::BaseScript {
public:
    using MonsterStateChangeHnadler = kro::Delegate<MonsterAI_State>;
    using MonsterStateWillChangeHnadler = kro::Delegate<MonsterAI_State, MonsterAI_State>;

    MonsterAI_State m_defaultState = MonsterAI_State_wander;
    MonsterAI_State m_stateNextAtAttack = MonsterAI_State_standby;
    MonsterAI_State m_stateNextByAttacked = MonsterAI_State_attack;
    MonsterAI_State m_stateNextByhurt = MonsterAI_State_none;
    float m_minStandTimeDelta = 2;
    float m_maxStandTimeDelta = 8;
    int32_t m_addActiveDistance = 0;
    MonsterAI_State m_aiState = MonsterAI_State_none;
    MonsterAI_State m_nextState = MonsterAI_State_none;
    MonsterStateChangeHnadler mStateChangeHnadler;
    MonsterStateWillChangeHnadler mStateWillChangeHnadler;
    engine::Ref<Monster> m_monster;
    engine::Ref<engine::NavAgent> m_NavAgent;
    engine::Vec2 m_srcPosistion{};
    bool m_pause = false;
    float m_timeCount = 0;
    float m_standDelta = 0;
    float m_dizzyDelta = 0;
    engine::Vec2 m_runawayVelocity{};
    bool m_isActived = false;
    float m_lastArttackTime = 0;  // engine time when the last attack ended; 0: none since coming home
    bool m_disActivebyDistance = false;

    monsterAI();
    void start() override;
    void update() override;

    // The one way to change state: refused while paused and after death.
    void setCurState(MonsterAI_State state);
    MonsterAI_State CurState() const { return m_aiState; }
    MonsterAI_State NextState() const { return m_nextState; }
    void NextState(MonsterAI_State s) { m_nextState = s; }
    void addStateChangedListener(MonsterStateChangeHnadler::Listener l) { mStateChangeHnadler.add(std::move(l)); }
    void addStateWillChangedListener(MonsterStateWillChangeHnadler::Listener l) {
        mStateWillChangeHnadler.add(std::move(l));
    }
    bool getIsActive() const { return m_isActived; }

    // After every hit and ailment tick; decides death.
    void beAttacked();
    void AttackAnimationEnd();
    void hurtAnimationEnd();
    void Dizzyed(float time);
    using BaseScript::MoveTo;
    void MoveTo(engine::Vec2 pos, float spd) override;
    void MoveToWithCallBack(engine::Vec2 pos, float spd, engine::NavAgent::ArrivalCallback callback);
    void MoveEnd(bool arrived);
    // Scripted scenes pause every AI of the map ("setPause" to the map root and its children).
    void setPause(bool pause);

    // The state to attack from the current distance, and entering it.
    MonsterAI_State getAttackState();
    void toAttackState() { setCurState(getAttackState()); }
    void startState();
    void standByEndToWander() { setCurState(MonsterAI_State_wander); }

    // D: the base shared by every AI (from the main camera, once) plus the AI's own extra.
    float activeDistance() const;
    static float cameraActiveDistance();
    // Sets the shared base (tests and a changed screen); below 0 it is measured again on next use.
    static void resetCameraActiveDistance(float value = -1);

private:
    float distanceToRole() const;
    float distanceToHome() const;
    void notice();
    // A boss's fight begins (it noticed the player or was hit) or ends (it gave up its flight).
    void reportBossFight(bool start) const;
    void flightStep(float dt);
    void renewChasePath();
    void unpark();
    void stopAgent();
};
