// The player character's behaviour: what the HUD's sticks and run/walk button do to it, the speed rules
// of walking and running, the body's stand-by and walk animations, and the camera's follow. A component
// on the player's object, loaded by the game controller from "Prefabs/role" beside the actor defaults
// (DefaultData); the mover (moveControl) and the legs' skeleton sit on its "legs" child. It lives with
// that object, which the controller keeps for the game.
//
// Every speed is the default speed (1.8 units a second) times the speed factor R x (W x H): R 1.5 while
// the mover's run flag is set, W the weapon's weight while a charged attack runs, H 0.75 while fatigued,
// else 1.15 while healthy. Pressing run while standing only chooses the mode the next move starts in.
//
// The attack stick charges (attackLogic on the body, the aim cone atkRangeEffect) while held and
// strikes or shoots when released; the body's hit frames ("attacking1") make the hit boxes below the
// player strike with the record of the latest release, and the weapon in use shows its sprites on the
// body's weapon bones (objects that follow the bones, each with a "weapon_sp" sprite child). The
// combat half is in PlayerLogicAttack.cpp.
//
// Hits of monsters and their projectiles (Attacked) wear every worn piece of equipment, turn the
// attack into damage with the player's defences, show the numbers, may set the player on fire, poison
// or stun it (the HUD's input off for 3 s) and take the HP; at 0 HP hits are ignored. That half is in
// PlayerLogicDamage.cpp.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "actors/combat/AttackInterface.h"
#include "actors/combat/Hit.h"
#include "actors/combat/IDebuff.h"
#include "actors/player/DefaultData.h"
#include "actors/player/atkRangeEffect.h"
#include "actors/player/attackLogic.h"
#include "actors/player/moveControl.h"
#include "data/WeaponData.h"
#include "engine/anim/AnimEvent.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"
#include "framework/Callback.h"

class PlayerLogic : public kro::BaseScript, public AttackInterface, public IDebuff, private HitTarget {
public:
    enum playerState {
        playerState_none = -1,
        playerState_move = 0,
        playerState_readyatk = 1,
        playerState_atk = 2,
        playerState_control = 3,
        playerState_max = 4,
    };
    enum PlayerMoveState {
        PlayerMoveState_none = -1,
        PlayerMoveState_walk = 0,
        PlayerMoveState_run = 1,
        PlayerMoveState_max = 2,
    };

    engine::Ref<moveControl> m_moveLogic;
    engine::Ref<attackLogic> m_atkLogic;
    engine::Ref<DefaultData> m_defaultData;  // from the first frame
    float m_animaScale = 1;                  // base factor of both animation speeds
    playerState m_state = playerState_none;
    std::string m_standByAnimation;
    std::string m_walkAnimation;
    std::string m_AtkReadyAnimation;
    std::string m_AtkAnimation;
    PlayerMoveState m_moveState = PlayerMoveState_walk;  // walk again once the move stick is let go
    engine::Ref<engine::SkeletonAnimator> m_legAnimation;
    engine::Ref<engine::SkeletonAnimator> m_bodyAnimation;
    engine::Ref<atkRangeEffect> m_rangeEft;
    std::map<std::string, engine::Ref<engine::SpriteRenderer>> m_weaponBoneObject;  // "weapon_sp" by bone
    std::vector<engine::Ref<engine::SpriteRenderer>> m_weaponBoneObjectTemp;        // the weapon in use's
    bool m_isfishing = false;
    bool isteachatk = false;  // this press ended the attack lesson

    void start() override;
    void onDestroy() override;

    // Struck by a monster's hit box or projectile.
    void Attacked(const AttackAttribute& attr) override;
    // Starts an ailment or refreshes the one of its kind (the larger tick, the new duration).
    void addDebuf(float delta, float damage, kro::Debuff_type type) override;
    // Every ailment ends at its next update (death, scripted scenes).
    void clearBuf();
    void Dizzy() override;
    void Piosion(float damage) override;
    void Burn(float damage) override;
    void blood(float damage) override;
    void xuanyun() override;
    void IDebuffEnd(kro::Debuff_type itype) override;
    void playDeath();

    // The move stick: touched, released, held towards a direction.
    void MoveStivkActive();
    void MoveStivkDisActive();
    void onStickDrag(engine::Vec2 direction);
    // The attack stick: touched, lifted over its cancel area, released, held towards a direction.
    void AttackStickActive();
    void AttackCancel();
    void AcctackStickDisActive();
    void onAttackStickDrag(engine::Vec2 direction);

    // The run/walk button: switches a moving player; while standing only chooses the next move's mode;
    // a charged attack keeps the gait it has.
    void setPlayerMoveState(PlayerMoveState state);
    // The mover's speed: default speed x speed factor (after a weapon change).
    void setmoveASpeed();
    // R x (W x H), in single precision.
    float getMoveSpeedPecent() const;
    // The default speed; resets the animation factor to 1.
    float getDefaultMoveSpd();

    // The body's stand-by animation (unless it plays already); ends the fishing pose and unlocks the facing.
    void standByAnimation();
    void playBodyAnimation(const std::string& anima, bool loop);
    // The body plays the reel-in (the end of fishing); false when it cannot. Its end, in
    // bodyAnimationComplete, is GameControl::reelInEnded.
    bool playReelIn();
    void setToControlState();
    void setWeaponVis(bool vis);
    // The backpack's attachments ("bag_1" to "bag_5" of the body's default skin) hidden or shown.
    void disableBag();
    void showBag();
    // Rebuilds the attack, its animations and the weapon sprites from the weapon in use.
    void equipChanged();
    // The body's animation events and ends.
    void bodyAnimationEvent(const engine::AnimEvent& e);
    void bodyAnimationComplete(const engine::TrackEntry& entry);

    // Scripted scenes. Walks to the point in `time` seconds (at the default speed when 0 or less),
    // then stops and calls back; the countdown runs on the game clock's list.
    void MoveToDestPos(engine::Vec2 pos, std::optional<kro::Callback<>> callback, float time);
    // A full charge and its release, turned to `rotate` degrees first when it is 0 or more; the seconds
    // the scene waits for it (the strike animation and the longest charge).
    float attackWithCinema(float rotate);
    // Stands by, turned to `rotate` degrees in 0.3 s when it is 0 or more.
    void standbykWithCinema(float rotate);

    bool IsFishing() const { return m_isfishing; }
    void IsFishing(bool fishing) { m_isfishing = fishing; }

private:
    // The role's DefaultData, or the defaults of one before the first frame.
    const DefaultData& defaults() const;
    // A charge or a strike of the attack stick runs.
    bool isAttacking() const { return m_atkLogic && m_atkLogic->isInAttack(); }
    // The weapon-bone map: each bone's "weapon_sp" sprite below the body.
    void findWeaponSprites();
    void setBagAlpha(float alpha);
    // The release sound of the attack animation's family.
    void playReleaseSound(const kro::Common::WeaponData& weapon) const;
    // A shot frame: the weapon's projectiles of the loaded ammunition leave the muzzle bone, spread by
    // the charge; one round is spent. A slot with none fires nothing.
    void shoot(const std::string& muzzleBone);
    void fireRounds(const std::string& muzzleBone, int32_t ammoId);
    void setRangeVisible(bool visible);
    void cinemaMoveDone();
    std::optional<kro::Callback<>> cinemaMoveCallback_;
    bool stunned_ = false;  // a stun holds one input block, released 3 s after it began
    // HitTarget: the numbers (each after the last), the HP lost in whole points summed over the hit's
    // damages, the jolt (a stun).
    void showHitNumber(float damage, engine::Vec3 offset, const std::string& path, bool) override {
        showOwnDamage(damage, offset, path);
    }
    void takeHitDamage(float damage) override { hitLoss_ += static_cast<int32_t>(damage); }
    void shocked() override { Dizzy(); }
    int32_t hitLoss_ = 0;
    int32_t bodyEventListener_ = 0;
    int32_t bodyCompleteListener_ = 0;
    // The legs' time scale (animation factor x speed factor) and the mover's speed.
    void applySpeed();
    void setLegsTimeScale(float scale);
    // The HUD's quick return home ends when the player moves (one that may be broken off).
    void breakReturnHome() const;
    // A hit wears each worn piece by its definition, with the toasts of low and broken equipment.
    void wearEquipment();
    void showOwnDamage(float damage, engine::Vec3 offset, const std::string& path) const;
    // HP down; at 0 every ailment ends.
    void loseHp(int32_t hp);
    void stunEnd();
};
