/*
 * Drives a teammate's body through a small state machine: standby, follow, wander, run to a
 * target, strike and dizzy. fixedUpdate handles following, jumping to the follower and wandering,
 * while update runs the fight once there is an active target; both stand still at home and while
 * dizzy. A strike ends through the animation's complete listener, and its damage and shots come
 * from events inside that animation. HP itself lives in TeammateData: hits and debuffs lower it
 * there, then afterHpLoss refreshes the bar and sends the teammate away at 0.
 */
#include "actors/teammates/TeammateLogic.h"

#include <nlohmann/json.hpp>

#include "actors/combat/AttackShootItem.h"
#include "actors/combat/DebuffLogic.h"
#include "actors/combat/HPLogic.h"
#include "actors/combat/attackBox.h"
#include "actors/teammates/TeammateData.h"
#include "actors/teammates/TeammateManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/LayerTypes.h"
#include "framework/Random.h"
#include "world/GameControl.h"
#include "world/MapScript.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<TeammateLogic>("TeammateLogic")
        .field("m_walkAnimation", &TeammateLogic::m_walkAnimation)
        .field("m_runAnimation", &TeammateLogic::m_runAnimation)
        .field("m_standbyAnimation", &TeammateLogic::m_standbyAnimation)
        .field("m_attackAnimation", &TeammateLogic::m_attackAnimation)
        .field("m_prefabName", &TeammateLogic::m_prefabName)
        .field("m_wander", &TeammateLogic::m_wander)
        .field("m_followDistance", &TeammateLogic::m_followDistance)
        .field("m_maxMoveSpeed", &TeammateLogic::m_maxMoveSpeed)
        .field("m_minMoveSpeed", &TeammateLogic::m_minMoveSpeed)
        .field("m_normalSpeed", &TeammateLogic::m_normalSpeed)
        // Its centre and size: [x, y, width, height].
        .custom("m_wanderArea",
                [](TeammateLogic& m, const nlohmann::json& v, engine::FieldContext& ctx) {
                    std::vector<float> r;
                    engine::readField(v, r, ctx);
                    // The four values are indexed right after this, so any other length has to be
                    // refused first.
                    if (r.size() != 4) ctx.fail("expected [x, y, width, height]");
                    m.m_wanderArea = {r[0], r[1], r[2], r[3]};
                })
        .field("m_progressHpBar", &TeammateLogic::m_progressHpBar)
        .field("m_progressPowerBar", &TeammateLogic::m_progressPowerBar)
        .field("m_navAgent", &TeammateLogic::m_navAgent)
        .field("m_spineAnimation", &TeammateLogic::m_spineAnimation);
});

constexpr engine::Vec2 kBehindFollower{0.3f, 0.3f};  // where a jump puts it, behind the follower
constexpr float kTurnSeconds = 0.2f;
constexpr float kMinWanderPause = 1, kMaxWanderPause = 3.5f;

}  // namespace

TeammateLogic::TeammateLogic() = default;

void TeammateLogic::awake() {
    // Turns the centre given by the template into the corner that Rect expects: [10, 4, 6, 2]
    // becomes x 7 to 13 and y 3 to 5. It must run once only, as a second pass would shift the area
    // again. An all-zero area is left as it is.
    if (m_wanderArea != engine::Rect{})
        m_wanderArea = {m_wanderArea.x - m_wanderArea.width / 2, m_wanderArea.y - m_wanderArea.height / 2,
                        m_wanderArea.width, m_wanderArea.height};
    if (!m_spineAnimation) m_spineAnimation.reset(gameObject().getComponentInChildren<engine::SkeletonAnimator>());
    if (!m_navAgent) m_navAgent.reset(gameObject().getComponent<engine::NavAgent>());
    m_teamateData.reset(gameObject().getComponent<TeammateData>());
}

void TeammateLogic::start() {
    // Detached from whatever it was placed under, so it does not go away with that parent.
    if (gameObject().parent()) gameObject().setParent(nullptr);
    if (auto* spine = m_spineAnimation.get()) {
        // The listeners hold a Ref instead of this, so a call that comes after the component is
        // gone finds null and does nothing.
        engine::Ref<TeammateLogic> owner(this);
        eventListener_ =
            spine->state().addEventListener([owner](const engine::TrackEntry&, const engine::AnimEvent& e) {
                if (auto* t = owner.get()) t->spineEvent(e);
            });
        completeListener_ = spine->state().addCompleteListener([owner](const engine::TrackEntry& entry) {
            if (auto* t = owner.get()) t->spineAnimationEnd(entry);
        });
    }
    // Tells the components on this object and below it who the attacker is.
    gameObject().broadcastMessage("setAttacker", engine::Ref<engine::GameObject>(&gameObject()));
    // onStandby returns early when the state is already standby, so the state is cleared first to
    // make sure the animation starts.
    m_teamState = TeammateState_none;
    onStandby();
}

void TeammateLogic::onDestroy() {
    if (auto* spine = m_spineAnimation.get()) {
        spine->state().removeListener(eventListener_);
        spine->state().removeListener(completeListener_);
    }
}

bool TeammateLogic::inHome() const {
    const auto* gc = GameControl::s_Instance();
    return gc && gc->isInHome();
}

bool TeammateLogic::hasTarget() const {
    const engine::GameObject* target = m_attackTarget.get();
    // A target that was switched off counts as none even though the reference is still set, so the
    // teammate goes back to following.
    return target && target->activeInHierarchy();
}

void TeammateLogic::playAnimation(const std::string& name, bool loop) {
    if (auto* spine = m_spineAnimation.get()) spine->state().setAnimation(0, name, loop);
}

void TeammateLogic::stopAgent() {
    if (auto* agent = m_navAgent.get()) agent->stop();
}

void TeammateLogic::faceTarget() {
    if (const auto* target = m_attackTarget.get()) LookAt(target->transform().position().xy(), kTurnSeconds);
}

float TeammateLogic::distanceToFollower() const {
    const engine::GameObject* follower = m_follower.get();
    // Without a follower the distance reads as 0, which is never far enough to jump or to give up
    // a fight.
    if (!follower) return 0;
    return engine::Vec2::distance(transform().position().xy(), follower->transform().position().xy());
}

void TeammateLogic::fixedUpdate() {
    if (m_teamState == TeammateState_dazzy || inHome()) return;
    if (const engine::GameObject* follower = m_follower.get(); m_active && follower) {
        const float d = distanceToFollower();
        if (d >= kTeleportDistance) {
            // A jump abandons the fight, as the target was left behind with the old place.
            m_attackTarget.reset();
            const engine::Vec2 to = follower->transform().position().xy() - kBehindFollower;
            if (auto* agent = m_navAgent.get()) agent->warp(to);
            // The agent and the transform are both moved, so the jump also works without an agent.
            // With the follower at (5, 2) the teammate lands at (4.7, 1.7).
            transform().setPosition({to.x, to.y, 0});
        } else if (hasTarget()) {
            // the fight runs in the per-frame step
        } else if (d <= m_followDistance) {
            stopAgent();
            onStandby();
        } else {
            // The walk animation is set only on entering the state; setting it at every step would
            // hold it at its first frame.
            const bool started = m_teamState != TeammateState_follow;
            m_teamState = TeammateState_follow;
            m_findpathTimeCount += engine::Time::fixedDeltaTime();
            if (started) playAnimation(m_walkAnimation, true);
            auto* agent = m_navAgent.get();
            // Speed rises from the minimum to the maximum over the first unit beyond the follow
            // distance. With a follow distance of 2 and speeds 1 to 3, a gap of 2.5 gives speed 2,
            // and from 3 on it is 3.
            if (agent)
                agent->m_maxSpeed = engine::lerp(m_minMoveSpeed, m_maxMoveSpeed, engine::clamp01(d - m_followDistance));
            // The path is renewed only every m_findpathDelta seconds, not at each physics step.
            if (m_findpathTimeCount >= m_findpathDelta) {
                m_findpathTimeCount = 0;
                if (agent) agent->setDestination(follower->transform().position().xy());
            }
        }
    } else if (m_wander) {
        // Reached only when it is not actively following somebody.
        wanderTrip();
    }
}

void TeammateLogic::wanderTrip() {
    // m_wander is a one-shot request: cleared here and raised again after the pause that follows
    // the trip, so fixedUpdate cannot start a second trip during the first.
    m_wander = false;
    m_teamState = TeammateState_wander;
    const engine::Vec2 to{kro::Random::Range(m_wanderArea.min().x, m_wanderArea.max().x),
                          kro::Random::Range(m_wanderArea.min().y, m_wanderArea.max().y)};
    engine::Ref<TeammateLogic> owner(this);
    // The callback's result is ignored: however the trip ends, the teammate stands and pauses for
    // 1 to 3.5 seconds before the next one.
    MoveToWithCallBack(to, m_maxMoveSpeed * 0.5f, [owner](bool) {
        auto* t = owner.get();
        if (!t) return;
        t->onStandby();
        t->CallBackDelay(kro::Random::Range(kMinWanderPause, kMaxWanderPause), [owner] {
            if (auto* again = owner.get()) again->m_wander = true;
        });
    });
}

void TeammateLogic::update() {
    BaseScript::update();
    if (m_teamState == TeammateState_dazzy || inHome() || !hasTarget()) return;
    const TeammateData* data = m_teamateData.get();
    const float reach = data ? data->m_attackDistance : 0;
    const float toTarget =
        engine::Vec2::distance(transform().position().xy(), m_attackTarget->transform().position().xy());
    switch (m_teamState) {
        // Nothing here ends the strike; spineAnimationEnd does that when the animation completes.
        case TeammateState_attack:
            faceTarget();
            break;
        case TeammateState_toAttack:
            if (toTarget <= reach) onAttack();
            break;
        case TeammateState_standby:
            // Time counts only while standing with a target, so a delta of 1 means at least one
            // second on standby between strikes. Running up to the target does not add to it.
            m_attackDeltaTimeCount += engine::Time::deltaTime();
            if (m_attackDeltaTimeCount >= (data ? data->m_attackDelta : 0)) {
                if (toTarget <= reach)
                    onAttack();
                else
                    toAttack();
            }
            break;
        default:
            break;
    }
    // A strike under way is allowed to finish before the fight is given up for distance. Once the
    // target is dropped, fixedUpdate chooses between following and standing.
    if (m_teamState != TeammateState_attack && m_follower && data && distanceToFollower() >= data->m_unBattleDistance) {
        m_attackTarget.reset();
        stopAgent();
    }
}

void TeammateLogic::onStandby() {
    // fixedUpdate calls this at every step while the follower is near, and without the early
    // return the animation would restart each time.
    if (m_teamState == TeammateState_standby) return;
    stopAgent();
    m_teamState = TeammateState_standby;
    playAnimation(m_standbyAnimation, true);
}

void TeammateLogic::onAttack() {
    stopAgent();
    m_teamState = TeammateState_attack;
    auto* spine = m_spineAnimation.get();
    if (!spine || !spine->state().setAnimation(0, m_attackAnimation, false)) {
        // Never stuck striking: without the animation the strike is over at once.
        engine::log::warn("{}: no strike animation '{}'", gameObject().path(), m_attackAnimation);
        // The count is still at or above the strike delta here; without the reset, standby would
        // try again on the next frame and log each time.
        m_attackDeltaTimeCount = 0;
        onStandby();
        return;
    }
    faceTarget();
}

void TeammateLogic::toAttack() {
    if (auto* agent = m_navAgent.get()) {
        agent->m_maxSpeed = m_normalSpeed;
        if (const auto* target = m_attackTarget.get()) agent->setDestination(target->transform().position().xy());
    }
    m_teamState = TeammateState_toAttack;
    playAnimation(m_runAnimation, true);
    faceTarget();
}

void TeammateLogic::toHomePos() {
    if (auto* agent = m_navAgent.get()) agent->setDestination(m_homePos);
}

void TeammateLogic::setCurrentMapScript(MapScript* ms) { m_mapLogic.reset(ms); }

void TeammateLogic::MoveTo(engine::Vec2 pos, float spd) { MoveToWithCallBack(pos, spd, {}); }

// Does not set m_teamState; a caller that needs a state sets it first, as wanderTrip does. Without
// an agent the callback is dropped and never called.
void TeammateLogic::MoveToWithCallBack(engine::Vec2 pos, float spd, engine::NavAgent::ArrivalCallback callback) {
    if (auto* agent = m_navAgent.get()) {
        agent->m_maxSpeed = spd;
        agent->setDestination(pos, std::move(callback));
    }
    playAnimation(m_walkAnimation, true);
}

void TeammateLogic::saveData() {
    if (auto* data = m_teamateData.get()) data->saveToFile();
}

void TeammateLogic::updateHP() {
    const TeammateData* data = m_teamateData.get();
    if (auto* bar = m_progressHpBar.get(); bar && data)
        bar->updateHpPecent(static_cast<float>(data->getCurHp()), static_cast<float>(data->getMaxHp()));
}

void TeammateLogic::updatePower() {
    const TeammateData* data = m_teamateData.get();
    if (auto* bar = m_progressPowerBar.get(); bar && data)
        bar->updateHpPecent(static_cast<float>(data->getCurPower()), static_cast<float>(data->getMaxPower()));
}

void TeammateLogic::showNumber(float damage, engine::Vec3 offset, const std::string& path) const {
    if (auto* gc = GameControl::s_Instance())
        gc->showDamage(static_cast<int32_t>(damage), transform().position() + offset, path, false);
}

// Must follow each loss of HP, because setDamage neither updates the bar nor looks for 0. Callers
// run it last, since it may send the teammate away.
void TeammateLogic::afterHpLoss() {
    updateHP();
    const TeammateData* data = m_teamateData.get();
    if (!data || data->getCurHp() > 0) return;
    // Saved before leaving, so the file holds the final state with 0 HP.
    saveData();
    TeammateManager::teammateLeave(this);
}

void TeammateLogic::Attacked(const AttackAttribute& attr) {
    const TeammateData* data = m_teamateData.get();
    if (!data) return;
    // Defences are worked out anew for each hit, so a change of gear counts from the next one.
    applyHit(Hit::roll(attr, data->getCurrDef(), data->getCurEleDef(), false), *this);
    afterHpLoss();
}

// Only lowers HP; Attacked runs afterHpLoss once the whole hit has been applied.
void TeammateLogic::takeHitDamage(float damage) {
    if (auto* data = m_teamateData.get()) data->setDamage(damage);
}

void TeammateLogic::shocked() {
    // Dizzy has no timer of its own: the debuff added next ends it through IDebuffEnd, so the two
    // belong together.
    Dizzy();
    addDebuf(Hit::kShockSeconds, 0, kro::Debuff_type::Debuff_type_dian);
}

void TeammateLogic::addDebuf(float delta, float damage, kro::Debuff_type type) {
    // One debuff of each type at most: a repeat renews the time of the running one, and the new
    // damage value is not passed to it.
    for (auto* d : gameObject().getComponents<DebuffLogic>())
        if (d->BuffType() == type) {
            d->resetDelta(delta, 0);
            return;
        }
    gameObject().addComponent<DebuffLogic>()->initData(*this, delta, damage, type);
}

void TeammateLogic::Dizzy() {
    // Set directly, not through onStandby, because this state is what halts both update steps. It
    // also makes spineAnimationEnd ignore a strike that was cut short.
    m_teamState = TeammateState_dazzy;
    stopAgent();
    playAnimation(m_standbyAnimation, true);
}

void TeammateLogic::Burn(float damage) {
    // HP and the number shown both drop the fraction, so 2.7 costs 2 and shows 2.
    if (auto* data = m_teamateData.get()) data->setDamage(damage);
    showNumber(damage, {0, -0.3f, -5}, "Prefabs/fireDamage");
    afterHpLoss();
}

void TeammateLogic::Piosion(float damage) {
    if (auto* data = m_teamateData.get()) data->setDamage(damage);
    showNumber(damage, {0, -0.3f, -5}, "Prefabs/PiosionDamage");
    afterHpLoss();
}

void TeammateLogic::IDebuffEnd(kro::Debuff_type itype) {
    // Only the end of the shock restores control; the end of another debuff must not wake a
    // teammate that is still dizzy.
    if (itype == kro::Debuff_type::Debuff_type_dian) onStandby();
}

void TeammateLogic::spineAnimationEnd(const engine::TrackEntry& entry) {
    // The listener also hears each finished loop of the walk and standby animations, so both state
    // and name must match.
    if (m_teamState != TeammateState_attack || entry.animationName() != m_attackAnimation) return;
    // The pause before the next strike is counted from the end of this one.
    m_attackDeltaTimeCount = 0;
    onStandby();
}

void TeammateLogic::spineEvent(const engine::AnimEvent& e) {
    if (e.name == "attacking") {
        // The boxes get the current weapon's values before the broadcast below sets off the
        // damage; the other way round they could strike with old ones.
        if (auto* data = m_teamateData.get()) attackBox::setBoxDamageBelow(gameObject(), data->getAttack());
        gameObject().broadcastMessage("excuteDamageBox", e.stringValue);
    } else if (e.name == "shoot") {
        shoot(e.stringValue);
    }
}

void TeammateLogic::shoot(const std::string& value) {
    auto* spine = m_spineAnimation.get();
    TeammateData* data = m_teamateData.get();
    if (!spine || !data) return;
    // Under the current map, which a teammate outlives: the shot goes with the map it was fired on.
    const auto* gc = GameControl::s_Instance();
    MapScript* map = gc ? gc->mapScript() : nullptr;
    // A shot carries only the base damage; the weapon's elemental damage is not passed on.
    AttackShootItem::fireFromBone(value, *spine, gameObject(), map ? &map->gameObject() : nullptr,
                                  data->getAttack()->m_BaseDamage);
}
