// The behaviour of a teammate object: it stands, wanders inside a rectangle, follows its followed object
// (the player, while it goes along into the field), catching up by a jump when it falls 6 units behind,
// fights a target with strikes and shots driven by its skeleton's events, takes hits with its own
// defences and the ailments that go with them, and leaves the field when its HP reaches 0. Its numbers
// come from TeammateData beside it. The registry (TeammateManager) makes the object, keeps it for the
// process, places it at home and hides it away from home unless it is the teammate in use.
//
// Following and fighting run in the field only: at home it stands at its home position. A fight starts
// from standby: a target given while it follows or wanders is taken up once it has caught up.
//
//   mate->m_follower.reset(player);
//   mate->setAttackTarget(wolf);
#pragma once

#include <cstdint>
#include <string>

#include "actors/combat/AttackInterface.h"
#include "actors/combat/Hit.h"
#include "actors/combat/IDebuff.h"
#include "engine/anim/AnimEvent.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/anim/TrackEntry.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"

class HPLogic;
class MapScript;
class TeammateData;

class TeammateLogic : public kro::BaseScript, public AttackInterface, public IDebuff, private HitTarget {
public:
    enum TeammateState : int32_t {
        TeammateState_none = -1,
        TeammateState_wander = 0,
        TeammateState_follow = 1,
        TeammateState_attack = 2,
        TeammateState_conver = 3,
        TeammateState_standby = 4,
        TeammateState_toAttack = 5,
        TeammateState_dazzy = 6,
        TeammateState_max = 7,
    };

    static constexpr float kTeleportDistance = 6;  // world units behind at which it jumps to its follower

    TeammateState m_teamState = TeammateState_none;
    engine::Ref<engine::GameObject> m_follower;
    std::string m_walkAnimation = "walk";
    std::string m_runAnimation = "run";
    std::string m_standbyAnimation = "standby";
    std::string m_attackAnimation = "attack";
    std::string m_prefabName;  // its own template's resource path: the registry's key and its file's name
    bool m_active = false;     // set by the registry; following needs it
    bool m_wander = false;     // a wander trip may start at the next physics step
    float m_followDistance = 1;
    float m_maxMoveSpeed = 5;  // wander speed is half of it
    float m_minMoveSpeed = 0.2f;
    float m_normalSpeed = 2;               // running to a target
    engine::Rect m_wanderArea{};           // authored as centre and size
    engine::Ref<HPLogic> m_progressHpBar;  // the bars above it
    engine::Ref<HPLogic> m_progressPowerBar;
    engine::Vec2 m_homePos{};
    engine::Ref<engine::NavAgent> m_navAgent;
    engine::Ref<engine::SkeletonAnimator> m_spineAnimation;
    engine::Ref<engine::GameObject> m_attackTarget;
    engine::Ref<TeammateData> m_teamateData;
    float m_attackDeltaTimeCount = 111;  // seconds since the last strike ended: the first one is at once
    float m_findpathDelta = 0.5f;        // seconds between path requests while following
    float m_findpathTimeCount = 0;

    TeammateLogic();
    void awake() override;
    void start() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;

    void saveData();
    // The bars show HP and power of their maxima.
    void updateHP();
    void updatePower();

    void onStandby();
    void onAttack();
    void toAttack();
    void onFollow() { m_teamState = TeammateState_follow; }
    void onStopFollow() { m_teamState = TeammateState_wander; }
    void toHomePos();
    void setCurrentMapScript(MapScript* ms);
    void setAttackTarget(engine::GameObject* monster) { m_attackTarget.reset(monster); }

    using BaseScript::MoveTo;
    void MoveTo(engine::Vec2 pos, float spd) override;
    void MoveToWithCallBack(engine::Vec2 pos, float spd, engine::NavAgent::ArrivalCallback callback);
    float distanceToFollower() const;

    void Attacked(const AttackAttribute& attr) override;
    void addDebuf(float delta, float damage, kro::Debuff_type type) override;
    void Dizzy() override;
    void Piosion(float damage) override;
    void Burn(float damage) override;
    void blood(float /*damage*/) override {}
    void xuanyun() override {}
    void IDebuffEnd(kro::Debuff_type itype) override;

    // The skeleton's reports: the end of an animation, an event ("attacking" with the boxes' name part,
    // "shoot" with "bone,projectile template").
    void spineAnimationEnd(const engine::TrackEntry& entry);
    void spineEvent(const engine::AnimEvent& e);

private:
    bool inHome() const;
    bool hasTarget() const;
    void playAnimation(const std::string& name, bool loop);
    void stopAgent();
    void faceTarget();
    void showNumber(float damage, engine::Vec3 offset, const std::string& path) const;
    // HitTarget: the numbers, the HP on its record, the jolt (a stun with an electric ailment).
    void showHitNumber(float damage, engine::Vec3 offset, const std::string& path, bool) override {
        showNumber(damage, offset, path);
    }
    void takeHitDamage(float damage) override;
    void shocked() override;
    // After a hit or a tick: the bar, and at 0 HP the file and the leave.
    void afterHpLoss();
    void wanderTrip();
    void shoot(const std::string& value);

    int32_t eventListener_ = 0;
    int32_t completeListener_ = 0;
};
