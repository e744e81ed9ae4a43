/*
 * Runs the charged strike as a state machine on m_state. setReadyAtk opens a charge, update adds
 * time to it, Attack turns that time into m_curDamage and starts the strike animation, and
 * attackEnd closes the strike and may open the next charge. Nothing here calls attackEnd when the
 * strike animation finishes: until the caller does, or stops the attack, new presses are merely
 * remembered.
 */
#include "actors/player/attackLogic.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/LayerTypes.h"
#include "world/GameControl.h"
#include "world/Stamina.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<attackLogic>("attackLogic")
        .field("m_Role", &attackLogic::m_Role)
        .field("m_fishPos", &attackLogic::m_fishPos);
});

void attackLogic::awake() { m_spineAnimation.reset(gameObject().getComponent<engine::SkeletonAnimator>()); }

void attackLogic::start() {
    if (auto* body = m_spineAnimation.get())
        completeListener_ =
            body->state().addCompleteListener([this](const engine::TrackEntry& e) { animationComplete(e); });
}

void attackLogic::onDestroy() {
    // The listener captures a bare this, so it has to leave the body's state before this component
    // goes.
    if (auto* body = m_spineAnimation.get()) body->state().removeListener(completeListener_);
}

void attackLogic::update() {
    kro::BaseScript::update();
    if (m_state != attackState_ready || m_attackReadyTimeCount >= m_readyMaxTime) return;
    const auto* gc = GameControl::s_Instance();
    // Without stamina the charge pauses at the time it has reached; it is not lost.
    if (!gc || gc->stamina().naili() <= 0) return;
    m_attackReadyTimeCount = std::min(m_attackReadyTimeCount + engine::Time::deltaTime(), m_readyMaxTime);
}

void attackLogic::setReadyAtk() {
    m_isCancel = false;
    if (m_state != attackState_attackover && m_state != attackState_none) {
        m_isContinueAttackReady = true;
        return;
    }
    m_state = attackState_ready;
    m_attackReadyTimeCount = 0;
    if (auto* body = m_spineAnimation.get()) body->state().setAnimation(0, m_readyAtkAnima, false);
}

std::shared_ptr<engine::TrackEntry> attackLogic::Attack() {
    // Cleared before the state check, so a release during a strike also drops the press remembered
    // for the next charge.
    m_isContinueAttackReady = false;
    if (m_state != attackState_ready) return nullptr;
    if (auto* gc = GameControl::s_Instance()) gc->comsumeNaliByAttack();
    m_state = attackState_attack;
    // With damage 10 to 30 and 0.5 s of a 2 s charge the ratio is 0.25, which gives 15.
    m_curDamage = m_minDamage + (m_maxDamage - m_minDamage) * getReadyPecent();
    auto* body = m_spineAnimation.get();
    if (!body) return nullptr;
    body->state().clearTracks();
    return body->state().setAnimation(0, m_attackAnimation, false);
}

void attackLogic::stopReadyAttack() {
    m_state = attackState_attackover;
    m_isContinueAttackReady = false;
}

void attackLogic::reset() { stopReadyAttack(); }

void attackLogic::attackEnd() {
    // Must come before setReadyAtk, which in the attack state would just remember the press again
    // instead of charging.
    m_state = attackState_attackover;
    if (!m_isContinueAttackReady) return;
    m_isContinueAttackReady = false;
    setReadyAtk();
}

float attackLogic::getReadyPecent() const { return m_readyMaxTime > 0 ? m_attackReadyTimeCount / m_readyMaxTime : 0; }

float attackLogic::getReadyAtkTime() const {
    const auto* body = m_spineAnimation.get();
    const auto* anim = body && body->valid() ? body->skeletonData()->findAnimation(m_readyAtkAnima) : nullptr;
    return anim ? anim->duration : 0;
}

const std::shared_ptr<AttackAttribute>& attackLogic::getAttackAttr() {
    // Attack changes m_curDamage alone; holders of the shared record see the new damage once this
    // has been called.
    m_attackAttr->m_BaseDamage = m_curDamage;
    return m_attackAttr;
}

void attackLogic::changeReadyRotation(engine::Vec2 dir) {
    engine::GameObject* role = m_Role.get();
    if (!role || dir.length() <= 0) return;
    role->transform().setRotation(facingAngle(dir));
}

void attackLogic::animationComplete(const engine::TrackEntry& entry) {
    auto* body = m_spineAnimation.get();
    if (!body) return;
    if (entry.animationName() == m_FishAnima)
        body->state().setAnimation(0, m_StandbyFishAnima, true);
    else if (entry.animationName() == m_RetractFishAnima)
        body->skeleton().setToSetupPose();
}
