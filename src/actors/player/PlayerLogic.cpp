/*
 * Turns move-stick and gait input into mover speed, leg tempo and body animation. The first frame
 * caches the bare-hand animation names, hooks the body's animation events and then lets the weapon
 * in use replace the attack set-up. From then on input handlers choose a gait on the mover first
 * and derive speed and leg tempo from it afterwards, since the speed factor asks the mover whether
 * it runs. While an attack runs, the body track is left to the attack and only the legs and the
 * mover follow the stick.
 */
#include "actors/player/PlayerLogic.h"

#include "data/WeaponData.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "framework/LayerTypes.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/MianCamera.h"

// m_defaultData is not among the registered fields: start fetches it from the player's own object.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<PlayerLogic>("PlayerLogic")
        .field("m_moveLogic", &PlayerLogic::m_moveLogic)
        .field("m_atkLogic", &PlayerLogic::m_atkLogic)
        .field("m_rangeEft", &PlayerLogic::m_rangeEft)
        .field("m_legAnimation", &PlayerLogic::m_legAnimation)
        .field("m_bodyAnimation", &PlayerLogic::m_bodyAnimation);
});

namespace {

// Null while no HUD runs, so callers check it.
GameHud* hud() { return GameControl::runningHud(); }

}  // namespace

void PlayerLogic::start() {
    if (auto* camera = MianCamera::Instance()) camera->Folloer(gameObject().getComponent<engine::Rigidbody2D>());
    m_defaultData.reset(gameObject().getComponent<DefaultData>());
    if (auto* d = m_defaultData.get()) {
        m_standByAnimation = d->m_animaNormalStandby;
        m_walkAnimation = d->m_animaNormalWalk;
        m_AtkReadyAnimation = d->m_animaNormalReadyAtk;
        m_AtkAnimation = d->m_animaNormalAtk;
    }
    if (auto* body = m_bodyAnimation.get()) {
        // Both listeners capture this; their ids are kept so that onDestroy can take them off
        // before the object is gone.
        bodyEventListener_ = body->state().addEventListener(
            [this](const engine::TrackEntry&, const engine::AnimEvent& e) { bodyAnimationEvent(e); });
        bodyCompleteListener_ =
            body->state().addCompleteListener([this](const engine::TrackEntry& e) { bodyAnimationComplete(e); });
    }
    gameObject().broadcastMessage("setAttacker", engine::Ref<engine::GameObject>(&gameObject()));
    findWeaponSprites();
    setRangeVisible(false);
    // The attack of the weapon already in use (a resumed game), with its animations and sprites.
    equipChanged();
}

void PlayerLogic::onDestroy() {
    // The listeners go first, because the body reference cleared below is the only way to reach
    // them.
    if (auto* body = m_bodyAnimation.get()) {
        body->state().removeListener(bodyEventListener_);
        body->state().removeListener(bodyCompleteListener_);
    }
    m_legAnimation.reset();
    m_bodyAnimation.reset();
}

const DefaultData& PlayerLogic::defaults() const {
    // Built once with the member defaults, so the returned reference stays valid and speeds work
    // (1.8 units a second) before start or without the component.
    static const DefaultData fallback;
    return m_defaultData ? *m_defaultData : fallback;
}

float PlayerLogic::getDefaultMoveSpd() {
    // A side effect on every caller: setmoveASpeed also resets the factor through here.
    m_animaScale = 1;
    return defaults().m_defautMoveSpd;
}

float PlayerLogic::getMoveSpeedPecent() const {
    const DefaultData& d = defaults();
    const auto* mover = m_moveLogic.get();
    const float run = mover && mover->isRuning() ? d.m_runSpdScale : 1.0f;
    float weight = 1;
    // Bare hands, or a weapon without a definition, leave the weight at 1.
    if (isAttacking())
        if (const Weapon* weapon = PlayerData::getCurBattleWeapon())
            if (const auto* data = weapon->getMaterialData<kro::Common::WeaponData>()) weight = data->m_wpHeight;
    // Fatigue is tested first and wins when both flags are set. A fatigued run without an attack
    // gives 1.5 x (1 x 0.75) = 1.125, so 2.025 units a second; a healthy walk gives 1.15, so 2.07.
    const float health = PlayerData::m_isPiLao    ? d.m_noHealthSpdScale
                         : PlayerData::m_isHealth ? d.m_HealthSpdScale
                                                  : 1.0f;
    return run * (weight * health);
}

void PlayerLogic::setmoveASpeed() {
    if (auto* mover = m_moveLogic.get()) mover->setSpeed(getDefaultMoveSpd() * getMoveSpeedPecent());
}

void PlayerLogic::setLegsTimeScale(float scale) {
    if (auto* legs = m_legAnimation.get()) legs->setTimeScale(scale);
}

void PlayerLogic::applySpeed() {
    // The legs come first because setmoveASpeed resets m_animaScale to 1; the other way round, a
    // factor set beforehand would never reach them.
    setLegsTimeScale(m_animaScale * getMoveSpeedPecent());
    setmoveASpeed();
}

void PlayerLogic::playBodyAnimation(const std::string& anima, bool loop) {
    auto* body = m_bodyAnimation.get();
    if (!body) return;
    auto current = body->state().current(0);
    // Asking for the animation already on track 0 changes nothing, not even its loop flag, so
    // repeated calls do not restart it from the first frame.
    if (!current || current->animationName() != anima) body->state().setAnimation(0, anima, loop);
}

bool PlayerLogic::playReelIn() {
    const std::string& reelIn = defaults().m_finishEndAnima;
    playBodyAnimation(reelIn, false);
    auto* body = m_bodyAnimation.get();
    // The track is read back after the request, so the result tells what really plays; without a
    // body it is false.
    const auto playing = body ? body->state().current(0) : nullptr;
    return playing && playing->animationName() == reelIn;
}

void PlayerLogic::standByAnimation() {
    // The fishing flag and the facing lock are cleared even when there is no body or it already
    // stands by; the weapon sprites are shown only when the animation changes.
    m_isfishing = false;
    if (auto* mover = m_moveLogic.get()) mover->setRotationLock(false);
    auto* body = m_bodyAnimation.get();
    auto current = body ? body->state().current(0) : nullptr;
    if (body && (!current || current->animationName() != m_standByAnimation)) {
        setWeaponVis(true);
        body->state().setAnimation(0, m_standByAnimation, true);
    }
}

void PlayerLogic::breakReturnHome() const {
    if (GameHud* view = hud()) view->breakReturnHome();
}

void PlayerLogic::MoveStivkActive() {
    if (GameHud* view = hud()) view->stopReturnHome();
    // Fishing is stopped before the mover starts, so the walk animation requested at the end is
    // the last word on the body track.
    if (auto* gc = GameControl::s_Instance(); gc && gc->isFishing()) gc->stopFishing();
    breakReturnHome();
    if (auto* mover = m_moveLogic.get()) {
        if (isAttacking())
            mover->toAttack();
        else if (mover->isRuning())
            mover->toRun();
        else
            mover->toWalk();
    }
    applySpeed();
    if (!isAttacking()) playBodyAnimation(m_walkAnimation, true);
}

void PlayerLogic::onStickDrag(engine::Vec2 direction) {
    if (!GameControl::s_Instance()) return;
    setWeaponVis(true);
    breakReturnHome();
    if (auto* mover = m_moveLogic.get()) mover->move(direction);
}

// The legs drop the speed factor and return to the plain animation factor: from 1.125 in a
// fatigued run back to 1. A running attack keeps its own body tempo and animation.
void PlayerLogic::MoveStivkDisActive() {
    if (!GameControl::s_Instance()) return;
    breakReturnHome();
    m_moveState = PlayerMoveState_walk;
    if (auto* mover = m_moveLogic.get()) mover->stop();
    if (!isAttacking())
        if (auto* body = m_bodyAnimation.get()) body->setTimeScale(m_animaScale);
    setLegsTimeScale(m_animaScale);
    if (!isAttacking()) playBodyAnimation(m_standByAnimation, true);
}

void PlayerLogic::setPlayerMoveState(PlayerMoveState state) {
    auto* mover = m_moveLogic.get();
    if (!mover) return;
    setWeaponVis(true);
    if (isAttacking()) {
        // A walk asked for while charging (as the fall-back to walking at 0 stamina) is kept for the
        // move after the strike: it must not turn back into a run that drains the empty gauge.
        if (state == PlayerMoveState_walk) mover->setIsRun(false);
        if (mover->isRuning())
            mover->toRun();
        else
            mover->toWalk();
        return;
    }
    if (!mover->isMoving()) {
        // Only the flag is set; MoveStivkActive reads it when the stick is next touched. Any state
        // other than run counts as walk.
        mover->setIsRun(state == PlayerMoveState_run);
        return;
    }
    if (state == PlayerMoveState_run)
        mover->toRun();
    else
        mover->toWalk();
    // Needed after the gait switch, as the factor depends on the run flag: a healthy player goes
    // from 1.15 to 1.725 when starting to run.
    applySpeed();
}
