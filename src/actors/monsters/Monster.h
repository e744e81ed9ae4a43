// A monster placed in a map: its numbers and animation names, authored on its template, given a little
// jitter at creation; its state machine (monsterAI, beside it on the object) decides what it does and
// the monster carries it out: it plays the animations of each state, walks and runs on the navigation
// mesh, strikes through the hit boxes below it at its skeleton's "attacking" events, rushes, takes hits
// through the damage formula with its own armour, suffers ailments and hands its death to the map root.
// A behaviour on the monster's object, authored in its template; it lives with its map.
//
// On its first frame it hands itself to the map root, which restores its saved record (dead monsters
// stay away or revive) and shows or hides it by the hour.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/combat/AttackAttribute.h"
#include "actors/combat/AttackInterface.h"
#include "actors/combat/Hit.h"
#include "actors/combat/IDebuff.h"
#include "actors/combat/attack_type.h"
#include "actors/monsters/MonsterAI_State.h"
#include "data/monsterChat.h"
#include "engine/anim/AnimEvent.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/anim/TrackEntry.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Rect.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"
#include "world/MonsterData.h"

class HPLogic;
class WarningRange;
class monsterAI;

// Registers a kind of monster (Monster, BossLogic) with the template fields every monster has.
template <typename T>
engine::ComponentTypeBuilder<T> addMonsterType(engine::ComponentRegistry& reg, const char* name);

class Monster : public kro::BaseScript, public IDebuff, public AttackInterface, private HitTarget {
public:
    // The names of the skeleton's events a monster acts on.
    enum MonsterAnimaEvents { standby = 0, move = 1, attacking = 2, shoot = 3, rush = 4 };

    std::shared_ptr<MonsterData> m_md = std::make_shared<MonsterData>();  // shared with the map state
    engine::Ref<engine::NavAgent> m_NavAgent;
    engine::Ref<monsterAI> m_ai;
    // The damage its hit boxes deal; the boxes hold the same record.
    std::shared_ptr<AttackAttribute> m_attackAttr = std::make_shared<AttackAttribute>();
    std::array<float, 3> m_def{};     // armour by defense_type
    std::array<float, 3> m_eleDef{};  // element resistance by Kangxing_leixing
    float m_hp = 0;
    float m_moveSpd = 0;  // wander, world units per second
    float m_runSpd = 0;   // chase, back and flight
    float m_attackDelta = 0;
    float m_attackDelta_group = 0;
    bool m_isNeedDifDelta = false;
    float m_AtkDistance1 = 0;  // attacks within this or within m_AtkDistance2
    float m_AtkDistance2 = 0;  // melee: at or within it the near attack is used
    float m_minDistanceToRole = -1;
    float m_activeDistance = -1;  // below 0: notices the player only when hit
    float m_runawayByHpPecent = 0;
    float m_maxLiftDistance = 0;  // leash from home
    engine::Rect m_wanderArea{};  // authored as centre and size
    std::string m_walkAnimation = "walk";
    std::string m_runAnimation = "run";
    std::string m_standbyAnimation = "standby";
    std::string m_atkAnimation = "attack";
    std::string m_RemoteAtkAnimation = "attack";
    std::string m_DefenseAnimation = "defense";
    std::string m_HurtAnimation = "hurt";
    std::string m_animationDie = "die";
    engine::Ref<engine::SkeletonAnimator> m_spineAnimation;
    engine::Ref<engine::GameObject> m_spineRoot;
    std::vector<int32_t> m_collectMaterialIdx;  // drops left in the corpse
    std::vector<int32_t> m_collectMaterialNum;
    int32_t DiedCinema = -1;
    std::string m_monsterName;  // a text key as authored, its text from creation on
    bool isHideAudio = false;
    engine::Ref<HPLogic> m_hpProgress;
    bool m_isCanTarget = false;  // keeps turning to the player during a wind-up
    float m_targetDistance = 0;
    // First and last hour of the game day in which it shows, both inclusive; either below 0: always.
    int32_t m_showTimeLimiteUp = -1;
    int32_t m_showTimeLimiteDown = -1;
    engine::Ref<engine::GameObject> m_curBloodTx;

    float m_curDelta_group = 0;
    std::string m_monsternamekey;
    bool isHaveHurt = false;
    float m_curHp = 0;
    bool isResetTar = true;
    bool isAttking = false;
    bool isReady = false;
    std::string m_rushAnimation;
    kro::Delegate<float> m_hpEvent;  // current / maximum HP after every loss
    engine::Ref<engine::GameObject> m_xuanyunTx;
    std::vector<engine::Ref<WarningRange>> m_waings;
    kro::Common::monsterChat m_chatMsg;  // the lines of its kind, when its object's name names one
    bool m_isContainMsg = false;
    engine::Ref<engine::GameObject> m_chatObj;  // its bubble, hidden while it says nothing
    attack_type m_attackType = attack_type_none;
    engine::Vec2 m_srcPosistion{};
    bool m_disActiveInInvisible = false;  // hides itself once no camera sees it

    Monster();
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    // A rush that meets a wall ("Map") ends there.
    void onCollisionEnter(const engine::Contact& c) override;
    void onCollisionStay(const engine::Contact& c) override;

    // The hit interface: hit boxes and projectiles strike through it; a missing record does nothing.
    void Attacked(const AttackAttribute& atkattr) override;
    using BaseScript::MoveTo;
    // Loops the walk (RunTo: run) animation and sends the AI there.
    void MoveTo(engine::Vec2 pos, float spd) override;
    void RunTo(engine::Vec2 pos, float spd);
    virtual void excuteAttack();
    virtual void OnStateChanged(MonsterAI_State state);
    virtual void OnStateWillChanged(MonsterAI_State curState, MonsterAI_State lastState);
    virtual void spineEvent(const engine::TrackEntry& entry, const engine::AnimEvent& e);
    virtual void spineAnimationEnd(const engine::TrackEntry& entry);
    virtual void playBattleMusic(bool isPlay);
    // Whether the attack chain in use still has attacks to come; an ordinary monster has no chains.
    virtual bool chainHasAttacksLeft() const { return true; }
    // Bosses keep their authored speeds, reach and pause exactly.
    virtual bool isBoss() const { return false; }

    void addHpChanged(kro::Delegate<float>::Listener l) { m_hpEvent.add(std::move(l)); }
    const std::string& MonsterNameKey() const { return m_monsternamekey; }
    float CurHP() const { return m_curHp; }
    attack_type AttackType() const { return m_attackType; }

    void addDebuf(float delta, float damage, kro::Debuff_type type) override;
    void Dizzy() override;
    void Piosion(float damage) override;
    void Burn(float damage) override;
    void blood(float damage) override;
    void xuanyun() override;
    void IDebuffEnd(kro::Debuff_type itype) override;
    void dizzyEnd();
    void rushEnd();

    // The warning ranges that warn of the animation light up; all of them go dark.
    void cheackWaringShow(const std::string& aima);
    void disWaringShow();
    void destoryChat();

    // The map shows it again at the start of its hours, and lets it hide itself at their end: at once
    // when the player is 8 units away or more, else as soon as no camera sees it.
    void showIn();
    void showOut();

    // Scripted scenes: an attack animation (its seconds), a stand-by pose, a walk with a callback.
    float excuteAttackByCinema(const std::string& animation, float damage, float rotate);
    void standbyWithCinema(const std::string& anima, float rotate);
    void MovetToWithCinema(engine::Vec2 pos, float spd, engine::NavAgent::ArrivalCallback callback);

protected:
    bool hasAnimation(const std::string& name) const;
    void playAnimation(const std::string& name, bool loop);
    bool isCurrentAnimation(const std::string& name);
    // Plays an attack animation once; without it the attack ends on the next frame, with a log line.
    bool playAttackAnimation(const std::string& anima);
    // Distance to the player through the map root; farther than anything without one.
    float distanceToRole() const;
    // A hit or tick has taken HP: the AI hears of it, the listeners get the fraction left.
    void afterHpLoss();
    void showNumber(float damage, engine::Vec3 offset, const std::string& path, bool isTx) const;
    void addEffect(const std::string& path, float scale);
    // Turns to the player: at once, or over that many seconds.
    void faceRole(float seconds = 0);
    void onContact(const engine::GameObject& other);
    void destoryBloodTx();
    // A line of the situation, by its chance in percent, while the bubble is not showing one already.
    void showChat(const std::vector<std::string>& lines, int32_t chance);
    void findChat();
    // Whether a camera sees the monster (its place, a unit around it).
    bool seenByACamera() const;
    // A "shoot" event: "bone,template"; the projectile leaves the bone along the monster's facing.
    void shootProjectile(const std::string& boneAndTemplate);

private:
    // HitTarget (and addDebuf): the numbers and the splash, the HP, the jolt (an electric ailment) and the reel (a stun
    // unless it is attacking).
    void showHitNumber(float damage, engine::Vec3 offset, const std::string& path, bool element) override;
    void showHitEffect(const std::string& path, float scale) override;
    void takeHitDamage(float damage) override;
    void shocked() override;
    void reeled() override;

    int32_t eventListener_ = 0;
    int32_t completeListener_ = 0;
    bool attackEndPending_ = false;  // an attack without its animation ends on the next frame
};
