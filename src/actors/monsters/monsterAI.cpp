/*
 * Runs one monster's behaviour as a state machine driven by distances. update() compares the
 * distance to the player with the monster's ranges and picks the next state; states without a step
 * there are left through callbacks such as MoveEnd() and AttackAnimationEnd(). Changes pass
 * through setCurState(), which stops the agent and tells the listeners. m_nextState holds what
 * follows a stand or a walk. m_timeCount is one clock shared by the states, so its value carries
 * over into the next state unless it is set.
 */
#include "actors/monsters/monsterAI.h"

#include <cmath>
#include <limits>

#include "actors/monsters/Monster.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/LayerTypes.h"
#include "framework/Random.h"
#include "world/MapScript.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<monsterAI>("monsterAI")
        .field("m_defaultState", &monsterAI::m_defaultState)
        .field("m_stateNextAtAttack", &monsterAI::m_stateNextAtAttack)
        .field("m_stateNextByAttacked", &monsterAI::m_stateNextByAttacked)
        .field("m_minStandTimeDelta", &monsterAI::m_minStandTimeDelta)
        .field("m_maxStandTimeDelta", &monsterAI::m_maxStandTimeDelta)
        .field("m_addActiveDistance", &monsterAI::m_addActiveDistance);
});

// One value for all AIs; below 0 means not measured yet. Once measured, it stays until
// resetCameraActiveDistance() is called, even if the camera's view changes.
float s_cameraActiveDistance = -1;

// The player moves during a chase, so the path is asked for again at this interval, counted in
// m_timeCount.
constexpr float kChasePathRenewal = 0.6f;  // seconds
constexpr float kFlightReaim = 1.0f;       // seconds

}  // namespace

const char* monsterStateName(MonsterAI_State state) {
    switch (state) {
        case MonsterAI_State_none:
            return "MonsterAI_State_none";
        case MonsterAI_State_standby:
            return "MonsterAI_State_standby";
        case MonsterAI_State_wander:
            return "MonsterAI_State_wander";
        case MonsterAI_State_zhiuji:
            return "MonsterAI_State_zhiuji";
        case MonsterAI_State_runaway:
            return "MonsterAI_State_runaway";
        case MonsterAI_State_back:
            return "MonsterAI_State_back";
        case MonsterAI_State_attack:
            return "MonsterAI_State_attack";
        case MonsterAI_State_runawayForAttack:
            return "MonsterAI_State_runawayForAttack";
        case MonsterAI_State_die:
            return "MonsterAI_State_die";
        case MonsterAI_State_dizzy:
            return "MonsterAI_State_dizzy";
        case MonsterAI_State_defense:
            return "MonsterAI_State_defense";
        case MonsterAI_State_hurt:
            return "MonsterAI_State_hurt";
        case MonsterAI_State_max:
            return "MonsterAI_State_max";
    }
    // Reached only by a number that is no enumerator, such as a bad cast. The switch has no
    // default, so a compiler can still warn about a state left out.
    return "MonsterAI_State_unknown";
}

monsterAI::monsterAI() {
    // A message whose value is not a bool is ignored, and the pause stays as it was.
    onMessage("setPause", [this](const engine::Value& v) {
        if (const auto* pause = std::get_if<bool>(&v)) setPause(*pause);
    });
}

float monsterAI::cameraActiveDistance() {
    if (s_cameraActiveDistance < 0) {
        // Half the view's width and height in world units; a 960 x 540 view without a camera.
        engine::Vec2 half{4.8f, 2.7f};
        if (const auto* cam = engine::Camera::main(); cam && cam->worldRect().height > 0)
            half = cam->worldRect().size() * 0.5f;
        // Half the diagonal plus a margin: the fallback view gives sqrt(4.8² + 2.7²) + 2.5, about
        // 8.0 units.
        s_cameraActiveDistance = std::sqrt(half.x * half.x + half.y * half.y) + 2.5f;
    }
    return s_cameraActiveDistance;
}

void monsterAI::resetCameraActiveDistance(float value) { s_cameraActiveDistance = value; }

float monsterAI::activeDistance() const { return cameraActiveDistance() + static_cast<float>(m_addActiveDistance); }

float monsterAI::distanceToRole() const {
    if (const auto* map = dynamic_cast<const MapScript*>(m_mapLogic.get())) return map->getDistanceToRole(gameObject());
    // Without a MapScript the player counts as infinitely far, so start() parks the monster and
    // update() never wakes it.
    return std::numeric_limits<float>::max();
}

float monsterAI::distanceToHome() const { return engine::Vec2::distance(m_srcPosistion, transform().position().xy()); }

void monsterAI::stopAgent() {
    if (auto* agent = m_NavAgent.get(); agent && agent->hasPath()) agent->stop();
}

// A refused change is silent: the caller gets no result, and whatever it sets afterwards, such as
// m_nextState, still takes effect. Entering the state it is already in counts as a change and is
// announced too.
void monsterAI::setCurState(MonsterAI_State state) {
    if (m_pause || m_aiState == MonsterAI_State_die) return;
    // The first listeners run while m_aiState is still the old state; those of mStateChangeHnadler
    // below already see the new one and its stand time.
    mStateWillChangeHnadler(m_aiState, state);
    stopAgent();
    m_aiState = state;
    // Going home ends the fight, so the pause after an earlier attack no longer delays the next
    // one in beAttacked() and hurtAnimationEnd().
    if (state == MonsterAI_State_back) m_lastArttackTime = 0;
    if (state == MonsterAI_State_standby) {
        m_timeCount = 0;
        // A random pause is the default. Callers that need an exact one must write m_standDelta
        // after this call, or it is overwritten here.
        m_standDelta = kro::Random::Range(m_minStandTimeDelta, m_maxStandTimeDelta);
    }
    mStateChangeHnadler(state);
}

void monsterAI::start() {
    // Home is where the monster stands at start; the limits on chase and flight are measured from
    // this point.
    m_srcPosistion = transform().position().xy();
    if (distanceToRole() > activeDistance()) {
        // A parked monster keeps the state none until update() finds the player within D and calls
        // unpark().
        m_disActivebyDistance = true;
        return;
    }
    startState();
}

void monsterAI::startState() {
    m_nextState = MonsterAI_State_standby;
    // A monster that starts out chasing already knows of the player, so its first hit is not
    // treated as a surprise in beAttacked().
    m_isActived = m_defaultState == MonsterAI_State_zhiuji;
    setCurState(m_defaultState);
}

void monsterAI::unpark() {
    m_disActivebyDistance = false;
    startState();
}

// Picks by distance, and also presets m_timeCount for the state it returns. With a minimum of 2,
// m_AtkDistance1 of 4 and m_AtkDistance2 of 6, a distance of 1 gives runawayForAttack, 3 and 5
// give attack, and 7 gives zhiuji.
MonsterAI_State monsterAI::getAttackState() {
    const Monster* m = m_monster.get();
    if (!m) return MonsterAI_State_standby;
    const float t = distanceToRole();
    if (t < m->m_minDistanceToRole) {
        // Starts at kFlightReaim, so the first flightStep() aims at once instead of following an
        // old velocity for a second.
        m_timeCount = 1;
        return MonsterAI_State_runawayForAttack;
    }
    if (t <= m->m_AtkDistance1) return MonsterAI_State_attack;
    if (t > m->m_AtkDistance2) {
        m_timeCount = 0;
        return MonsterAI_State_zhiuji;
    }
    return MonsterAI_State_attack;
}

void monsterAI::notice() {
    m_isActived = true;
    const Monster* m = m_monster.get();
    // The check on m_hp avoids a division by zero. At 20 of 100 HP with a limit of 0.25 the
    // monster flees instead of attacking.
    if (m && m->m_hp > 0 && m->m_curHp / m->m_hp <= m->m_runawayByHpPecent) {
        setCurState(MonsterAI_State_runaway);
        m_timeCount = 1;
        return;
    }
    setCurState(getAttackState());
}

void monsterAI::update() {
    BaseScript::update();
    if (m_pause) return;
    // Measured once per frame: the range checks below and the final check against D use the same
    // value, even after a state change in between.
    const float d = distanceToRole();
    const float D = activeDistance();
    if (m_disActivebyDistance) {
        if (d <= D) unpark();
        return;
    }
    Monster* m = m_monster.get();
    if (!m) return;
    const float dt = engine::Time::deltaTime();
    switch (m_aiState) {
        case MonsterAI_State_none:
            setCurState(m_defaultState);
            m_nextState = MonsterAI_State_standby;
            break;
        case MonsterAI_State_standby:
            // m_isActived keeps a monster that is standing between two attacks from noticing the
            // player again and cutting its pause short.
            if (!m_isActived && d <= m->m_activeDistance) {
                notice();
                break;
            }
            m_timeCount += dt;
            if (m_timeCount >= m_standDelta) {
                if (m_nextState == MonsterAI_State_attack || m_nextState == MonsterAI_State_zhiuji) {
                    // The player may have moved during the pause, so the stored state only says
                    // that the fight goes on; the distance now decides how.
                    setCurState(getAttackState());
                } else {
                    setCurState(m_nextState);
                    m_nextState = MonsterAI_State_standby;
                }
            }
            break;
        case MonsterAI_State_wander:
            if (m_NavAgent && !m_NavAgent->hasPath()) {
                setCurState(MonsterAI_State_standby);
                // Set after the change, so it replaces any value a listener left: after the stand
                // the monster returns to its default state.
                m_nextState = m_defaultState;
            } else if (d <= m->m_activeDistance) {
                if (m->m_hp > 0 && m->m_curHp / m->m_hp <= m->m_runawayByHpPecent) m_nextState = m_defaultState;
                notice();
            }
            break;
        case MonsterAI_State_zhiuji:
            // Tested before the attack ranges: a monster too far from home turns back even with
            // the player in reach.
            if (distanceToHome() >= m->m_maxLiftDistance) {
                setCurState(MonsterAI_State_back);
            } else if (d <= m->m_AtkDistance2 || d <= m->m_AtkDistance1) {
                setCurState(MonsterAI_State_attack);
            } else {
                m_timeCount += dt;
                if (m_timeCount >= kChasePathRenewal) {
                    m_timeCount = 0;
                    renewChasePath();
                }
            }
            break;
        case MonsterAI_State_runaway:
            // Flight ends only at three times the noticing distance, for example 15 for 5, so the
            // monster does not notice the player again as soon as it stops.
            if (d > 3 * m->m_activeDistance) {
                m_isActived = false;
                setCurState(m_defaultState);
                m_nextState = MonsterAI_State_standby;
            } else {
                flightStep(dt);
            }
            break;
        case MonsterAI_State_runawayForAttack:
            // Strictly beyond the minimum, while getAttackState() flees only below it, so it
            // cannot send the monster straight back into this state.
            if (d > m->m_minDistanceToRole)
                setCurState(getAttackState());
            else
                flightStep(dt);
            break;
        case MonsterAI_State_dizzy:
            m_timeCount += dt;
            if (m_timeCount >= m_dizzyDelta) {
                m->dizzyEnd();
                setCurState(getAttackState());
            }
            break;
        case MonsterAI_State_defense:
            if (d >= m->m_activeDistance) {
                m_isActived = false;
                // Here m_nextState is the state to leave defense for, so it is reset only after it
                // has been used.
                setCurState(m_nextState);
                m_nextState = MonsterAI_State_standby;
            }
            break;
        // back, attack and hurt end through MoveEnd(), AttackAnimationEnd() and
        // hurtAnimationEnd(); die has no way out.
        default:
            break;
    }
    // Applies whatever the switch did, so a chase, flight or attack is also given up once the
    // player is beyond D.
    if (m_aiState != MonsterAI_State_back && d > D) {
        m->disWaringShow();
        setCurState(MonsterAI_State_back);
        m_nextState = MonsterAI_State_standby;
    }
}

void monsterAI::renewChasePath() {
    const auto* map = dynamic_cast<const MapScript*>(m_mapLogic.get());
    const engine::GameObject* role = map ? map->m_PlayerRole.get() : nullptr;
    const Monster* m = m_monster.get();
    if (!role || !m) return;
    if (auto* agent = m_NavAgent.get()) agent->stop();
    MoveToWithCallBack(role->transform().position().xy(), m->m_runSpd, [this](bool) {
        // A path may end after the chase has, so the state is checked before the next path is
        // requested.
        if (m_aiState == MonsterAI_State_zhiuji) renewChasePath();
    });
}

// One frame of flight for both runaway states. It moves the object directly, not through the
// agent, and needs m_monster to be set, which update() has checked.
void monsterAI::flightStep(float dt) {
    const Monster* m = m_monster.get();
    if (distanceToHome() >= m->m_maxLiftDistance) {
        setCurState(MonsterAI_State_back);
        return;
    }
    m_timeCount += dt;
    if (m_timeCount >= kFlightReaim) {
        m_timeCount = 0;
        const auto* map = dynamic_cast<const MapScript*>(m_mapLogic.get());
        if (const engine::GameObject* role = map ? map->m_PlayerRole.get() : nullptr) {
            engine::Vec2 away = transform().position().xy() - role->transform().position().xy();
            const float len = away.length();
            // Scales the direction to the run speed: an offset of (3, 4) has length 5, so a speed
            // of 10 gives (6, 8). When both stand on the same spot there is no direction, and the
            // monster stays put until the next aim.
            m_runawayVelocity = len > 0 ? away * (m->m_runSpd / len) : engine::Vec2{};
            if (len > 0) LookAtDir(away, 0.2f);
        }
    }
    const engine::Vec3 p = transform().position();
    transform().setPosition({p.x + m_runawayVelocity.x * dt, p.y + m_runawayVelocity.y * dt, p.z});
}

void monsterAI::beAttacked() {
    Monster* m = m_monster.get();
    if (!m) return;
    if (m->m_curHp <= 0) {
        // A rush is ended while the state is still attack, before die replaces it.
        if (m->m_attackType == attack_type_rush && m_aiState == MonsterAI_State_attack) m->rushEnd();
        setCurState(MonsterAI_State_die);
        return;
    }
    if (!m_isActived) {
        if (m->isHaveHurt) setCurState(MonsterAI_State_hurt);
        m_isActived = true;
    }
    // A fleeing or returning monster is not drawn back into the fight; of the effects of a hit,
    // only death reaches it.
    if (m_aiState == MonsterAI_State_runaway || m_aiState == MonsterAI_State_back) return;
    if (m_aiState == MonsterAI_State_standby && m->isHaveHurt) {
        // Hurt while standing between attacks: a mark for whoever reads the log, not a fault.
        engine::log::warn("我在战力状态下受伤:{}", monsterStateName(m_aiState));
        m_stateNextByhurt = MonsterAI_State_standby;
        setCurState(MonsterAI_State_hurt);
    }
    if (m_aiState == MonsterAI_State_zhiuji) {
        // Tells hurtAnimationEnd() to pick the fight up again by distance, without waiting out an
        // attack pause.
        m_stateNextByhurt = MonsterAI_State_zhiuji;
        if (m->isHaveHurt) setCurState(MonsterAI_State_hurt);
    }
    if (m_stateNextByAttacked == MonsterAI_State_attack) {
        if (m_aiState == MonsterAI_State_zhiuji || m_aiState == MonsterAI_State_attack) return;
        // After an earlier attack the hit only queues the next one, so being hit does not shorten
        // the pause between attacks.
        if (m_lastArttackTime > 0 && m->m_attackDelta > 0)
            m_nextState = MonsterAI_State_attack;
        else
            setCurState(getAttackState());
    } else {
        m_nextState = m_defaultState;
        setCurState(m_stateNextByAttacked);
    }
}

// With a pause between attacks, both attack and standby as m_stateNextAtAttack lead to a stand
// followed by an attack. Without one, attack repeats at once and standby keeps the random stand
// time. Another follow-up state is simply entered.
void monsterAI::AttackAnimationEnd() {
    Monster* m = m_monster.get();
    if (!m) return;
    m_lastArttackTime = engine::Time::time();
    MonsterAI_State s = m_stateNextAtAttack;
    m_nextState = s;
    if (s == MonsterAI_State_attack && m->m_attackDelta > 0) {
        s = MonsterAI_State_standby;
        m_nextState = MonsterAI_State_standby;
    }
    setCurState(s);
    if (m_nextState != MonsterAI_State_standby) return;
    m_nextState = MonsterAI_State_attack;
    if (m->m_attackDelta <= 0) return;
    if (m->m_isNeedDifDelta && m->chainHasAttacksLeft()) {
        // Between the attacks of a chain the group's pause applies; m_curDelta_group serves once
        // and is then set back to m_attackDelta_group.
        m_standDelta = m->m_curDelta_group;
        m->m_curDelta_group = m->m_attackDelta_group;
    } else {
        m_standDelta = m->m_attackDelta;
    }
}

void monsterAI::hurtAnimationEnd() {
    const Monster* m = m_monster.get();
    if (!m) return;
    if (m_stateNextByhurt == MonsterAI_State_zhiuji) {
        setCurState(getAttackState());
    } else if (m_stateNextByAttacked != MonsterAI_State_attack) {
        m_nextState = m_defaultState;
        setCurState(m_stateNextByAttacked);
    } else if (m_aiState == MonsterAI_State_zhiuji || m_aiState == MonsterAI_State_attack) {
        return;
    } else {
        const float passed = engine::Time::time() - m_lastArttackTime;
        // Only the rest of the attack pause is waited out: with a pause of 3 s and an attack that
        // ended 1.2 s ago, the monster stands for 1.8 s.
        if (m_lastArttackTime > 0 && m->m_attackDelta > 0 && passed < m->m_attackDelta) {
            setCurState(MonsterAI_State_standby);
            m_nextState = MonsterAI_State_attack;
            m_standDelta = m->m_attackDelta - passed;
        } else {
            setCurState(getAttackState());
        }
    }
}

void monsterAI::Dizzyed(float time) {
    m_dizzyDelta = time;
    // update() counts from here to m_dizzyDelta, so a second call starts the count again with its
    // own time.
    m_timeCount = 0;
    setCurState(MonsterAI_State_dizzy);
}

void monsterAI::MoveTo(engine::Vec2 pos, float spd) {
    // This limit is the smallest positive normal float, so practically only a target equal to the
    // current position counts as reached.
    if (engine::Vec2::distance(pos, transform().position().xy()) < std::numeric_limits<float>::min()) {
        MoveEnd(false);
        return;
    }
    MoveToWithCallBack(pos, spd, [this](bool arrived) { MoveEnd(arrived); });
}

void monsterAI::MoveToWithCallBack(engine::Vec2 pos, float spd, engine::NavAgent::ArrivalCallback callback) {
    auto* agent = m_NavAgent.get();
    if (!agent) {
        // Without an agent the callback runs before this method returns, so callers must be ready
        // for it at once.
        if (callback) callback(false);
        return;
    }
    agent->m_maxSpeed = spd;
    agent->setDestination(pos, std::move(callback));
}

// The arrival flag is ignored: a failed move ends like a finished one. Outside back, this makes
// wander and standby alternate, each queued behind the other.
void monsterAI::MoveEnd(bool) {
    if (m_aiState == MonsterAI_State_back) {
        m_isActived = false;
        if (distanceToRole() > activeDistance()) {
            setCurState(MonsterAI_State_standby);
            // Parked only after the change to standby; when the player comes near, unpark() starts
            // again from the default state.
            m_disActivebyDistance = true;
        } else {
            m_nextState = MonsterAI_State_standby;
            setCurState(m_defaultState);
        }
        return;
    }
    setCurState(m_nextState);
    m_nextState = MonsterAI_State_wander;
}

void monsterAI::setPause(bool pause) {
    // Cleared before the code below on resuming, because setCurState() refuses changes while it is
    // set. A stopped chase gets its new path from update() once m_timeCount reaches
    // kChasePathRenewal.
    m_pause = pause;
    if (pause) {
        if (m_aiState == MonsterAI_State_zhiuji) stopAgent();
        if (m_aiState == MonsterAI_State_hurt) m_stateNextByhurt = MonsterAI_State_none;
        return;
    }
    if (m_aiState == MonsterAI_State_attack) {
        // An attack interrupted by the pause counts as finished, so the monster goes on to its
        // follow-up state instead of waiting in attack.
        AttackAnimationEnd();
        m_stateNextByhurt = MonsterAI_State_none;
    }
}
