/*
 * Turns a direction into a velocity and a facing for the rigid body, and a movement mode into a
 * looping leg animation. The two are separate: move neither checks nor changes m_state, and
 * toWalk, toRun and toAttack set no velocity, so the caller pairs a mode with setSpeed and move.
 * stop resets both sides.
 */
#include "actors/player/moveControl.h"

#include "engine/scene/GameObject.h"
#include "framework/AudioManager.h"
#include "framework/BaseScript.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<moveControl>("moveControl")
        .field("m_rigidbody", &moveControl::m_rigidbody)
        .field("m_enableMove", &moveControl::m_enableMove)
        .field("m_walkAnimation", &moveControl::m_walkAnimation)
        .field("m_standbyAnimation", &moveControl::m_standbyAnimation);
});

void moveControl::start() {
    m_state = moveState_stop;
    m_spineAnimation.reset(gameObject().getComponent<engine::SkeletonAnimator>());
    if (auto* legs = m_spineAnimation.get()) {
        // onDestroy does not remove this listener, so it holds a Ref and checks it at each event
        // rather than capturing this.
        engine::Ref<moveControl> owner(this);
        legs->state().addEventListener([owner](const engine::TrackEntry&, const engine::AnimEvent& e) {
            if (auto* m = owner.get()) m->playAudio(e.name);
        });
    }
}

void moveControl::onDestroy() { m_spineAnimation.reset(); }

void moveControl::move(engine::Vec2 dir) {
    if (!m_enableMove) return;
    auto* body = m_rigidbody.get();
    if (!body) return;
    // Normalizing keeps the input's length out of the speed: (3, 4) becomes (0.6, 0.8), so at
    // speed 10 the velocity is (6, 8).
    const engine::Vec2 d = dir.normalized();
    body->setVelocity(d * m_spd);
    // A zero direction has no angle: the body keeps facing the way it went.
    if (!m_lockRotation && d != engine::Vec2{}) body->setRotation(kro::BaseScript::facingAngle(d));
}

void moveControl::playLegs(const std::string& anima) {
    if (auto* legs = m_spineAnimation.get()) legs->state().setAnimation(0, anima, true);
}

void moveControl::stop() {
    m_state = moveState_stop;
    if (auto* body = m_rigidbody.get()) body->setVelocity({});
    playLegs(m_standbyAnimation);
}

void moveControl::toWalk() {
    m_state = moveState_normal;
    playLegs(m_walkAnimation);
    m_lastMoveIsRun = false;
}

void moveControl::toRun() {
    m_state = moveState_run;
    playLegs(m_walkAnimation);
    m_lastMoveIsRun = true;
}

// Leaves the run flag alone, so a run interrupted by an attack can be taken up again.
void moveControl::toAttack() {
    m_state = moveState_attack;
    playLegs(m_walkAnimation);
}

void moveControl::setMoveEnable(bool moveable) {
    m_enableMove = moveable;
    if (!moveable) stop();
}

// Relies on the enum's order: walking (0), run (1) and attack (2) lie between none (-1) and stop
// (3).
bool moveControl::isMoving() const { return m_enableMove && m_state < moveState_stop && m_state > moveState_none; }

void moveControl::setWalkAnimation(const std::string& anima) {
    m_walkAnimation = anima;
    if (!isMoving()) return;
    auto* legs = m_spineAnimation.get();
    auto current = legs ? legs->state().current(0) : nullptr;
    // An animation that is already playing is left running, since setting it again would start its
    // loop over.
    if (legs && (!current || current->animationName() != anima)) playLegs(anima);
}

void moveControl::playAudio(const std::string& eventName) const {
    if (eventName == "playsound" && (m_state == moveState_normal || m_state == moveState_run))
        kro::AudioManager::playAudio("au_RoleWalk");
}
