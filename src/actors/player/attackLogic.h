// The player's charged attack: how long the attack stick has been held, the damage a release fixes from
// that charge (min + (max - min) x charge ratio), the charge and strike animations on the body, and a
// press that comes during a strike (a new charge starts when the strike ends). It also keeps the attack
// record the player's hit boxes and arrows carry, shared with them, so that they deal the damage of the
// latest release. A component on the body's object (beside the body's skeleton) of "Prefabs/role",
// driven by PlayerLogic; it lives with the player.
//
// States: none -> ready (charging, setReadyAtk) -> attack (Attack) -> attackover (attackEnd), and back
// to attackover from ready or attack by stopReadyAttack or reset. The charge grows only while there
// is stamina; a release without a charge strikes nothing.
#pragma once

#include <memory>
#include <string>

#include "actors/combat/AttackAttribute.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"

class attackLogic : public kro::BaseScript {
public:
    enum attackState {
        attackState_none = -1,
        attackState_ready = 0,  // charging
        attackState_attack = 1,
        attackState_attackover = 2,
        attackState_max = 3,
    };

    engine::Ref<engine::GameObject> m_Role;  // turned while aiming
    float m_maxDamage = 0;                   // at full charge
    float m_minDamage = 0;                   // without charge
    attackState m_state = attackState_none;
    std::string m_attackAnimation;
    std::string m_readyAtkAnima;
    float m_attackReadyTimeCount = 0;                        // seconds charged
    float m_readyMaxTime = 0;                                // seconds of the longest charge
    float m_curDamage = 0;                                   // fixed at the last release
    engine::Ref<engine::SkeletonAnimator> m_spineAnimation;  // the body, the object's own
    bool m_isCancel = false;
    std::shared_ptr<AttackAttribute> m_attackAttr = std::make_shared<AttackAttribute>();
    engine::Ref<engine::GameObject> m_fishPos;
    std::string m_ReadFishAnima = "A_FishingReady";
    std::string m_FishAnima = "A_FishingAtk";
    std::string m_StandbyFishAnima = "A_FishingStandby";
    std::string m_RetractFishAnima = "A_FishingRetract";
    bool m_isContinueAttackReady = false;  // a press came during the strike

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void MaxDamage(float v) { m_maxDamage = v; }
    void MinDamage(float v) { m_minDamage = v; }
    kro::attack_type AttackType() const { return m_attackAttr->m_AttackType; }
    void AttackType(kro::attack_type t) { m_attackAttr->m_AttackType = t; }
    void ElementDamage(const std::array<float, 3>& d) { m_attackAttr->ElementDamage(d); }
    const std::string& AttackAnimationNmae() const { return m_attackAnimation; }
    void AttackAnimationNmae(const std::string& a) { m_attackAnimation = a; }
    void ReadyAtkAnimationName(const std::string& a) { m_readyAtkAnima = a; }
    float MaxReadyTime() const { return m_readyMaxTime; }
    void MaxReadyTime(float s) { m_readyMaxTime = s; }

    // Starts charging (after a strike is over), or remembers the press during a charge or a strike.
    void setReadyAtk();
    // The release: pays the stamina, fixes the damage and starts the strike; null (nothing changes)
    // unless charging.
    std::shared_ptr<engine::TrackEntry> Attack();
    void stopReadyAttack();
    void reset();
    // The strike animation ended; a remembered press starts a new charge.
    void attackEnd();
    // Charge time / longest charge time, 0..1.
    float getReadyPecent() const;
    // Seconds of the charge animation in the body's data; 0 when it has none.
    float getReadyAtkTime() const;
    // The shared record, its base damage set to the damage fixed at the last release.
    const std::shared_ptr<AttackAttribute>& getAttackAttr();
    // Aims: turns m_Role so that its +y points along the direction (a zero direction keeps the aim).
    void changeReadyRotation(engine::Vec2 dir);
    bool isInAttack() const { return m_state == attackState_ready || m_state == attackState_attack; }
    bool isReady() const { return m_state == attackState_ready; }
    bool isAttackCancel() const { return m_isCancel; }
    void setIsAttackCancel() { m_isCancel = true; }

private:
    void animationComplete(const engine::TrackEntry& entry);
    int32_t completeListener_ = 0;
};
