// The player's combat: the attack stick's charge and release, the aim cone, the body's hit frames and
// shots, the end of a strike, the weapon in use's attack and sprites, the backpack, and the hooks of
// scripted scenes.
#include <cmath>

#include "actors/combat/AttackShootItem.h"
#include "actors/combat/attackBox.h"
#include "actors/player/PlayerLogic.h"
#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/AudioManager.h"
#include "framework/Random.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/Weapon.h"
#include "world/CameraShakeEvent.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/MapScript.h"
#include "world/Stamina.h"
#include "world/UIMessageEvent.h"

using kro::attack_type;
using kro::Common::WeaponData;

namespace {

// A reach is compared with the cone's own drawn radius in atkRangeEffect, so it also picks which
// distance mark and how many edge pieces show.
constexpr float kRangedReach = 4;  // world units of a bow's or a gun's cone
constexpr float kMeleeReach = 1;
constexpr float kMeleeAngle = 80;  // degrees
// The larger number sits under "Min" on purpose of the arithmetic: the cone runs from the max
// angle to the min one. Bare hands therefore start at 50 degrees and widen to 80 as the charge
// builds, 65 at the halfway point, while a weapon whose angleMax exceeds its angleMin narrows.
constexpr float kHandsMaxAngle = 50;
constexpr float kHandsMinAngle = 80;
constexpr float kHandsConeSeconds = 2;
constexpr float kCinemaTurnSeconds = 0.3f;

bool isRanged(const WeaponData& w) {
    return w.m_atkType == attack_type::attack_typ_arrow || w.m_atkType == attack_type::attack_typ_bullet;
}

// Null stands for bare hands, and also for a weapon without WeaponData; callers branch on it to
// choose the default values.
const WeaponData* weaponInUse() {
    const Weapon* w = PlayerData::getCurBattleWeapon();
    return w ? w->getMaterialData<WeaponData>() : nullptr;
}

// The range test must come first, since the slot then indexes m_curUsedBullet. A slot counts as
// loaded when it has both an ammunition id other than -1 and at least one round.
bool slotLoaded(int32_t slot) {
    if (slot < 0 || slot >= PlayerData::getWeaponCount()) return false;
    return PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] != -1 && PlayerData::getCurUsedBulletNum(slot) >= 1;
}

// A descendant by name: at each level a direct child of that name first, else depth-first in order.
engine::GameObject* findDescendant(engine::GameObject& root, const std::string& name) {
    for (const auto& c : root.children())
        if (c->name() == name) return c.get();
    for (const auto& c : root.children())
        if (auto* found = findDescendant(*c, name)) return found;
    return nullptr;
}

}  // namespace

// Fills the map from bone name to sprite that equipChanged draws on. A bone without a "weapon_sp"
// child is logged and left out of the map, and equipChanged then skips that bone's picture.
void PlayerLogic::findWeaponSprites() {
    auto* body = m_bodyAnimation.get();
    const auto* d = m_defaultData.get();
    if (!body || !d) return;
    for (const auto& bone : d->m_weaponBones) {
        engine::GameObject* holder = findDescendant(body->gameObject(), bone);
        engine::GameObject* sprite = holder ? holder->find("weapon_sp") : nullptr;
        auto* display = sprite ? sprite->getComponent<engine::SpriteRenderer>() : nullptr;
        if (display)
            m_weaponBoneObject[bone].reset(display);
        else
            engine::log::warn("{}: no weapon sprite on the bone '{}'", gameObject().path(), bone);
    }
}

// Touches just the sprites equipChanged put in m_weaponBoneObjectTemp, so showing the weapon again
// does not bring up sprites on bones it doesn't use. The "disweapon" event hides them and the next
// charge shows them.
void PlayerLogic::setWeaponVis(bool vis) {
    for (auto& s : m_weaponBoneObjectTemp)
        if (auto* display = s.get()) display->gameObject().setActive(vis);
}

// Played once rather than looped: bodyAnimationComplete waits for its end to go back to the
// standby stance.
void PlayerLogic::setToControlState() {
    if (auto* body = m_bodyAnimation.get(); body && m_defaultData)
        body->state().setAnimation(0, m_defaultData->m_animaControl, false);
}

// Fades the backpack by changing the alpha of its skeleton attachments, leaving their red, green
// and blue as they are. The index i is used both in the skeleton data's attachment list and for
// the live skeleton's colours, so the loop must keep counting the entries it skips.
void PlayerLogic::setBagAlpha(float alpha) {
    auto* body = m_bodyAnimation.get();
    if (!body || !body->valid()) return;
    const auto& attachments = body->skeletonData()->attachments();
    for (size_t i = 0; i < attachments.size(); ++i) {
        const auto& a = attachments[i];
        // Accepts exactly "bag_1" to "bag_5". The length test comes first, so a.path[4] exists
        // when it is read, and a longer name such as "bag_10" is refused.
        const bool bag = a.path.size() == 5 && a.path.rfind("bag_", 0) == 0 && a.path[4] >= '1' && a.path[4] <= '5';
        if (a.skin != 0 || a.type != engine::SkeletonData::AttachmentType::Region || !bag) continue;
        engine::Color c = body->skeleton().attachmentColor(static_cast<int32_t>(i));
        c.a = alpha;
        body->skeleton().setAttachmentColor(static_cast<int32_t>(i), c);
    }
}

void PlayerLogic::disableBag() { setBagAlpha(0); }
void PlayerLogic::showBag() { setBagAlpha(1); }

void PlayerLogic::setRangeVisible(bool visible) {
    if (auto* cone = m_rangeEft.get()) cone->gameObject().setActive(visible);
}

// Rebuilds what depends on the weapon in use: attack type, damage range, charge time, animation
// names, ailment chances and visible sprites. Both branches set the same values, so nothing of the
// previous weapon survives a switch to bare hands.
void PlayerLogic::equipChanged() {
    attackLogic* atk = m_atkLogic.get();
    if (!atk) return;
    // A change in mid-attack drops the charge or strike. The rotation lock has to be lifted here,
    // because the strike's animation may no longer complete to do it, and the cancel mark makes
    // AcctackStickDisActive ignore the release of a stick that is still held.
    if (atk->isInAttack()) {
        atk->attackEnd();
        if (auto* mover = m_moveLogic.get()) mover->setRotationLock(false);
        atk->stopReadyAttack();
        atk->setIsAttackCancel();
    }
    // The hiding goes through the full bone map, as the list of the old weapon's sprites has just
    // been emptied.
    m_weaponBoneObjectTemp.clear();
    for (auto& [bone, display] : m_weaponBoneObject)
        if (display) display->gameObject().setActive(false);
    const DefaultData& d = defaults();
    AttackAttribute& record = *atk->m_attackAttr;
    if (const WeaponData* w = weaponInUse()) {
        atk->AttackType(w->m_atkType);
        atk->ElementDamage({static_cast<float>(w->getKangxingAtk(0)), static_cast<float>(w->getKangxingAtk(1)),
                            static_cast<float>(w->getKangxingAtk(2))});
        atk->MaxReadyTime(static_cast<float>(w->m_MaxChargeTime));
        // Animation names are the weapon's prefix plus a fixed suffix: a prefix "HandGun" gives
        // "HandGunStandby", "HandGunWalk", "HandGunReadyAtk" and "HandGunAtk". The last one is
        // also what playReleaseSound and bodyAnimationComplete compare against, so the suffixes
        // can't be changed here alone.
        m_standByAnimation = w->m_spineAnima + "Standby";
        m_walkAnimation = w->m_spineAnima + "Walk";
        m_AtkReadyAnimation = w->m_spineAnima + "ReadyAtk";
        m_AtkAnimation = w->m_spineAnima + "Atk";
        atk->MaxDamage(static_cast<float>(w->m_maxAtk));
        atk->MinDamage(static_cast<float>(w->m_minAtk));
        // Only the player's own weapon makes its hits bleed or reel.
        auto chance = [w](size_t i) {
            const bool on = i < w->m_buffType.size() && w->m_buffType[i] > 0 && i < w->m_buffProbability.size();
            return on ? w->m_buffProbability[i] : 0;
        };
        record.m_bleedChance = chance(0);
        record.m_stunChance = chance(1);
        // Bone names and pictures are parallel lists, and the loop ends with the shorter one.
        // Sprites found here are remembered for setWeaponVis.
        for (size_t i = 0; i < w->m_boneName.size() && i < w->m_boneimg.size(); ++i) {
            auto it = m_weaponBoneObject.find(w->m_boneName[i]);
            engine::SpriteRenderer* display = it != m_weaponBoneObject.end() ? it->second.get() : nullptr;
            if (!display) continue;
            display->gameObject().setActive(true);
            display->setSprite(engine::Sprite::load("weapons/" + w->m_boneimg[i]));
            m_weaponBoneObjectTemp.emplace_back(display);
        }
    } else {
        // Bare hands punch as a normal attack with the default charge, whatever was held before.
        atk->AttackType(attack_type::attack_typ_normal);
        atk->ElementDamage({0, 0, 0});
        atk->MaxReadyTime(d.m_attackReadyMaxTime);
        m_standByAnimation = d.m_animaNormalStandby;
        m_walkAnimation = d.m_animaNormalWalk;
        m_AtkReadyAnimation = d.m_animaNormalReadyAtk;
        m_AtkAnimation = d.m_animaNormalAtk;
        atk->MaxDamage(d.m_defaultMaxDamage);
        atk->MinDamage(d.m_defaultMinDamage);
        record.m_bleedChance = 0;
        record.m_stunChance = 0;
    }
    // The names go to the attack logic before the stance restarts, so that both work with the new
    // weapon's set.
    atk->AttackAnimationNmae(m_AtkAnimation);
    atk->ReadyAtkAnimationName(m_AtkReadyAnimation);
    standByAnimation();
}

// Starts a charge. The checks run from general to specific: no stamina pushes the stick back, an
// unloaded bow or gun leaves with a message, and only after both does the player lock its facing,
// show the cone and begin the ready pose. attackWithCinema calls this too, in place of a finger on
// the stick.
void PlayerLogic::AttackStickActive() {
    auto* gc = GameControl::s_Instance();
    GameHud* view = gc ? gc->hud() : nullptr;
    if (view) view->stopReturnHome();
    attackLogic* atk = m_atkLogic.get();
    if (!gc || !atk) return;
    if (gc->stamina().naili() <= 0) {
        UIMessageEvent::toast(kro::Common::CodeTexts::get(kro::Common::CodeText::insufficientStamina));
        if (view) view->releaseAttackStick();
        return;
    }
    gc->stamina().setInAttacking(true);
    // The previous strike may have hidden the weapon through its "disweapon" event.
    setWeaponVis(true);
    breakReturnHome();
    if (!PlayerData::isTeachComplete(kro::teachIdx_atk)) {
        isteachatk = true;
        gc->atkTeachCmpt();
        PlayerData::completeTeach(kro::teachIdx_atk);
    }
    const int32_t slot = PlayerData::getCurUsedWeaponPosIdx();
    const WeaponData* w = weaponInUse();
    // Leaving before setReadyAtk means that no charge begins and neither the facing lock nor the
    // cone has to be undone.
    if (w && isRanged(*w) && !slotLoaded(slot)) {
        UIMessageEvent{UIMessageEvent::typeToast, kro::Common::GameData::getMsgByKey(TextKey::key_needArrow)}.send();
        return;
    }
    // While charging, the facing belongs to the attack stick through onAttackStickDrag, not to the
    // direction of walking. AttackCancel, equipChanged or the end of the strike gives it back.
    if (auto* mover = m_moveLogic.get()) mover->setRotationLock(true);
    atk->setReadyAtk();
    setRangeVisible(true);
    atkRangeEffect* cone = m_rangeEft.get();
    auto* body = m_bodyAnimation.get();
    const float longest = atk->MaxReadyTime();
    const float chargeLength = atk->getReadyAtkTime();
    if (w) {
        if (cone && isRanged(*w))
            cone->setAngleEft(kRangedReach, static_cast<float>(w->angleMax), static_cast<float>(w->angleMin), longest);
        else if (cone)
            cone->setDistanceEft(kMeleeReach, kMeleeAngle, longest);
        // Stretches the ready pose over the longest charge: a chargeLength of 1 with a longest of
        // 2 plays at half speed. The test on longest keeps a weapon without a charge time from
        // dividing by zero.
        if (body && longest > 0) body->setTimeScale(chargeLength / longest);
        engine::log::info("{}{}", isRanged(*w) ? "远程最大攻速为" : "近战最大攻速为", longest);
    } else {
        // The factor 0.5 is the same division for bare hands, whose cone takes kHandsConeSeconds,
        // that is 2 seconds. Changing one calls for changing the other.
        if (body) body->setTimeScale(chargeLength * 0.5f);
        if (cone) cone->setAngleEft(kMeleeReach, kHandsMaxAngle, kHandsMinAngle, kHandsConeSeconds);
    }
    if (auto* mover = m_moveLogic.get(); mover && (mover->isMoving() || mover->isRuning())) applySpeed();
}

void PlayerLogic::onAttackStickDrag(engine::Vec2 direction) {
    if (auto* atk = m_atkLogic.get()) atk->changeReadyRotation(direction);
}

// Gives up a charge without striking: movement and turning are freed and the stance returns. The
// cancel mark is what makes the later release of the stick end after its stamina step instead of
// attacking.
void PlayerLogic::AttackCancel() {
    setRangeVisible(false);
    auto* mover = m_moveLogic.get();
    if (mover && mover->isMoving()) setmoveASpeed();
    if (mover) {
        mover->setMoveEnable(true);
        mover->setRotationLock(false);
    }
    if (auto* atk = m_atkLogic.get()) {
        atk->stopReadyAttack();
        atk->setIsAttackCancel();
    }
    standByAnimation();
}

// The sound follows the strike's animation name rather than the weapon's id; a name matching no
// case is silent.
void PlayerLogic::playReleaseSound(const WeaponData& weapon) const {
    const DefaultData& d = defaults();
    const std::string& a = m_AtkAnimation;
    if (a == d.m_animaMelee1Atk) {
        kro::AudioManager::playAudio("au_RoleAttack");
    } else if (a == d.m_animaMelee2Atk) {
        // This strike stays silent for a charge of 15 percent or less.
        if (m_atkLogic && m_atkLogic->getReadyPecent() > 0.15f) kro::AudioManager::playAudio("au_RoleAttack");
    } else if (a == d.m_animaRemoteAtk) {
        kro::AudioManager::playAudio("au_RoleCrossbow");
    } else if (a == d.m_animaRemoteGunAtk || a == "HandGunAtk") {
        // One animation serves both bows and guns here, so the attack type has to decide.
        kro::AudioManager::playAudio(weapon.m_atkType == attack_type::attack_typ_arrow ? "au_RoleCrossbow"
                                                                                       : "au_RoleGun");
    }
}

void PlayerLogic::AcctackStickDisActive() {
    auto* gc = GameControl::s_Instance();
    attackLogic* atk = m_atkLogic.get();
    if (!gc) return;
    // The stick is up whatever follows: a charge no longer held drains no stamina, even when the
    // release is ignored (a cancelled charge, or the sticks switched off by a stun or a scene).
    gc->stamina().setInAttacking(false);
    if (!atk || atk->isAttackCancel()) return;
    const GameHud* view = gc->hud();
    if (view && !view->attackStickEnabled()) return;
    // Released without a charge under way, so the player is told to drag. With no stamina left the
    // hint is withheld, since AttackStickActive has already given its own message.
    if (!atk->isInAttack()) {
        if (gc->stamina().naili() > 0)
            UIMessageEvent::toast(kro::Common::CodeTexts::get(kro::Common::CodeText::dragToAttack));
        return;
    }
    // Undoes the stretching set for the charge; otherwise the strike would play at the charge's
    // speed.
    if (auto* body = m_bodyAnimation.get()) body->setTimeScale(1);
    const Weapon* weapon = PlayerData::getCurBattleWeapon();
    const WeaponData* w = weapon ? weapon->getMaterialData<WeaponData>() : nullptr;
    // Sound and ammunition check apply to a weapon with durability left.
    if (w && weapon->getDurability() >= 1) {
        if (isRanged(*w) && PlayerData::getCurUsedBulletNum(PlayerData::getCurUsedWeaponPosIdx()) < 1) return;
        playReleaseSound(*w);
    }
    atk->Attack();
    setRangeVisible(false);
    if (auto* mover = m_moveLogic.get(); mover && mover->isMoving()) setmoveASpeed();
    // Fetched after Attack(), so the boxes below the player receive the record as that call leaves
    // it. They are handed it now, ahead of the "attacking1" frame that sets them off.
    const std::shared_ptr<const AttackAttribute> record = atk->getAttackAttr();
    isteachatk = false;
    attackBox::setBoxDamageBelow(gameObject(), record);
}

// Lets the animation time the strike: its frames carry named events whose string says which damage
// box, muzzle bone or sound is meant. Damage and shots thus fall on the frame that shows them, not
// on the release of the stick.
void PlayerLogic::bodyAnimationEvent(const engine::AnimEvent& e) {
    if (e.name == "disweapon") {
        setWeaponVis(false);
    } else if (e.name == "attacking1") {
        if (PlayerData::getCurBattleWeapon()) PlayerDataChangedEvent{PlayerDataChangedEvent::typeWeapons}.send();
        gameObject().broadcastMessage("excuteDamageBox", e.stringValue);
        CameraShakeEvent{0}.send();
    } else if (e.name == "shoot") {
        shoot(e.stringValue);
    }
    if (e.name == "playsound") kro::AudioManager::playAudio(e.stringValue);
}

// Spends one round per shot however many projectiles fireRounds launches. The order matters: the
// ammunition id is read for firing before the slot may be emptied.
void PlayerLogic::shoot(const std::string& muzzleBone) {
    PlayerDataChangedEvent{PlayerDataChangedEvent::typeWeapons}.send();
    const int32_t slot = PlayerData::getCurUsedWeaponPosIdx();
    // A shot without loaded rounds fires nothing (there is no arrow of ammunition -1).
    if (!slotLoaded(slot)) {
        engine::log::warn("{}: a shot with no rounds loaded in weapon slot {}", gameObject().path(), slot);
        return;
    }
    const auto s = static_cast<size_t>(slot);
    fireRounds(muzzleBone, PlayerData::m_curUsedBullet[s]);
    PlayerData::setCurUsedBulletNum(slot, PlayerData::getCurUsedBulletNum(slot) - 1);
    // -1 marks the slot as empty. With one round left, the count goes to 0, the id to -1, and
    // slotLoaded then refuses the next charge.
    if (PlayerData::getCurUsedBulletNum(slot) <= 0) PlayerData::m_curUsedBullet[s] = -1;
    PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeSlots, .removeBullet = true}.send();
    CameraShakeEvent{1}.send();
}

// Launches bulletNum projectiles, each with its own random deviation and the full base damage. The
// damage isn't divided among them, so raising bulletNum raises the total.
void PlayerLogic::fireRounds(const std::string& muzzleBone, int32_t ammoId) {
    const WeaponData* w = weaponInUse();
    const auto* body = m_bodyAnimation.get();
    attackLogic* atk = m_atkLogic.get();
    if (!w || !body || !atk) return;
    const engine::Skeleton::Bone* bone = body->skeleton().findBone(muzzleBone);
    // Without a bone of that name the shot leaves from the player's own position.
    const engine::Vec3 muzzle = bone ? body->boneWorldPosition(*bone) : transform().position();
    const float z = transform().rotation();
    const float span = static_cast<float>(w->angleMax - w->angleMin);
    // Half the cone that atkRangeEffect draws, so shots stay inside what the player saw. With
    // angleMax 60 and angleMin 20, no charge gives 30 degrees to either side, half a charge 20 and
    // a full one 10.
    const float half = (static_cast<float>(w->angleMax) - atk->getReadyPecent() * span) * 0.5f;
    const float damage = atk->getAttackAttr()->m_BaseDamage;
    auto* gc = GameControl::s_Instance();
    MapScript* map = gc ? gc->mapScript() : nullptr;
    const std::string path = "Prefabs/arrow/player_arrow_" + std::to_string(ammoId);
    for (int32_t i = 0; i < w->bulletNum; ++i) {
        const float offset = kro::Random::Range(-half, half);
        // At rotation 0 the player faces +y, while cosine and sine count from +x, hence the added
        // 90. The projectile's own rotation, z + offset, goes without it.
        const float theta = (z + 90 + offset) * engine::kDegToRad;
        AttackShootItem::fire(path, gameObject(), map ? &map->gameObject() : nullptr, muzzle, z + offset,
                              {std::cos(theta), std::sin(theta)}, damage);
    }
}

// Decides what follows a finished animation: a strike leads back to walking or standing, the
// control pose to standing, and the end of fishing's reel is passed to GameControl.
void PlayerLogic::bodyAnimationComplete(const engine::TrackEntry& entry) {
    attackLogic* atk = m_atkLogic.get();
    if (atk && atk->isInAttack()) engine::log::info("trackEntry.Animation.Name:{}", entry.animationName());
    const DefaultData& d = defaults();
    if (entry.animationName() == m_AtkAnimation) {
        const WeaponData* w = weaponInUse();
        auto* gc = GameControl::s_Instance();
        // An arrow weapon wears here, once per finished strike and not per projectile.
        if (w && gc && w->m_atkType == attack_type::attack_typ_arrow) gc->wearCurrentWeapon(true);
        if (!atk) return;
        atk->attackEnd();
        // A new charge may have begun before the strike ended. Its pose and facing lock must stay,
        // so nothing below may run.
        if (atk->isReady()) return;
        auto* mover = m_moveLogic.get();
        if (mover) mover->setRotationLock(false);
        if (mover && mover->isMoving()) {
            playBodyAnimation(m_walkAnimation, true);
            if (mover->isRuning())
                mover->toRun();
            else
                mover->toWalk();
            applySpeed();
        } else {
            standByAnimation();
        }
    } else if (entry.animationName() == d.m_animaControl) {
        standByAnimation();
    } else if (entry.animationName() == d.m_finishEndAnima) {
        if (auto* gc = GameControl::s_Instance()) gc->reelInEnded();
    }
}

// Walks the player in a straight line for a computed time; the end comes from the timer, not from
// a test of arrival. With a time given, the speed is made to fit: 6 units in 3 seconds is a speed
// of 2. Otherwise the normal speed sets the duration.
void PlayerLogic::MoveToDestPos(engine::Vec2 pos, std::optional<kro::Callback<>> callback, float time) {
    const float normal = getDefaultMoveSpd();
    const engine::Vec2 way = pos - transform().position().xy();
    const float d = way.length();
    const float speed = time > 0 ? d / time : normal;
    const float duration = time > 0 ? time : d / normal;
    auto* mover = m_moveLogic.get();
    if (mover) {
        if (mover->isRuning())
            mover->toRun();
        else
            mover->toWalk();
        // Set after toRun or toWalk so that the scripted speed has the last word.
        mover->setSpeed(speed);
    }
    // Steps keep pace with the ground: a speed of 2 against a normal 4 plays the legs at half of
    // m_animaScale. The body follows only outside an attack, whose timing it must not disturb.
    const float scale = speed / normal * m_animaScale;
    setLegsTimeScale(scale);
    if (auto* body = m_bodyAnimation.get(); body && !isAttacking()) body->setTimeScale(scale);
    // The direction is made unit length by dividing by d, so a destination equal to the present
    // position must skip the move.
    if (mover && d > 0) mover->move(way * (1 / d));
    cinemaMoveCallback_ = std::move(callback);
    auto* clock = TimeUnit::s_Instance();
    if (!clock) return;
    auto counter = std::make_shared<kro::TimeCounter>(duration, false);
    counter->mFinishCallBack += kro::Callback<>(this, &PlayerLogic::cinemaMoveDone);
    clock->addTimeCount(counter);
}

// The walk is stopped as if the move stick were let go, and only then is the scene told, so a
// callback that starts another move isn't stopped by this one.
void PlayerLogic::cinemaMoveDone() {
    MoveStivkDisActive();
    if (cinemaMoveCallback_) (*cinemaMoveCallback_)();
}

// Plays a fully charged attack by pressing the stick and releasing it after the longest charge. A
// negative rotate keeps the present facing. The result is the seconds the scene should allow,
// charge plus strike: 2 and 0.8 give 2.8. Without attack logic it is 0.
float PlayerLogic::attackWithCinema(float rotate) {
    attackLogic* atk = m_atkLogic.get();
    if (!atk) return 0;
    atk->reset();
    AttackStickActive();
    if (auto* clock = TimeUnit::s_Instance()) {
        auto counter = std::make_shared<kro::TimeCounter>(atk->MaxReadyTime(), false);
        counter->mFinishCallBack += kro::Callback<>(this, &PlayerLogic::AcctackStickDisActive);
        clock->addTimeCount(counter);
    }
    if (rotate >= 0) transform().setRotation(rotate);
    const auto* body = m_bodyAnimation.get();
    const auto* strike = body && body->valid() ? body->skeletonData()->findAnimation(m_AtkAnimation) : nullptr;
    return (strike ? strike->duration : 0) + atk->MaxReadyTime();
}

// Drops any attack and halts before turning to the angle over kCinemaTurnSeconds; a negative
// rotate leaves the facing alone.
void PlayerLogic::standbykWithCinema(float rotate) {
    if (auto* atk = m_atkLogic.get()) atk->reset();
    standByAnimation();
    if (auto* mover = m_moveLogic.get()) mover->stop();
    if (rotate >= 0) engine::tween::rotate(gameObject(), rotate, kCinemaTurnSeconds);
}
