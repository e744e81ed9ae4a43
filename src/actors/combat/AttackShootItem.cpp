/*
 * Runs a projectile or bomb from launch to removal. The fire functions build the object and hand
 * it direction, attacker and damage, which start() then passes on to the body and the hit box. A
 * projectile ends through the box's collision handler or the range check in update(). A bomb
 * instead runs on delayed calls, while the trigger callbacks keep a list of targets in its area;
 * the blast goes through that list once it is live.
 */
#include "actors/combat/AttackShootItem.h"

#include <algorithm>
#include <cmath>

#include "actors/combat/AttackInterface.h"
#include "actors/combat/attackBox.h"
#include "data/GameData.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Log.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    // The attack record is read into the object the shared pointer already holds, so the pointer
    // itself stays the same.
    reg.add<AttackShootItem>("AttackShootItem")
        .field("m_rigidbody", &AttackShootItem::m_rigidbody)
        .custom("m_srcAtkAttribute", [](AttackShootItem& s, const nlohmann::json& v,
                                        engine::FieldContext& ctx) { readField(v, *s.m_srcAtkAttribute, ctx); })
        .field("m_maxDistance", &AttackShootItem::m_maxDistance)
        .field("m_Speed", &AttackShootItem::m_Speed)
        .field("isShowLei", &AttackShootItem::isShowLei);
});

// A bomb's timeline, seconds: its flight, the fuse from the throw, then from the fuse on.
constexpr float kBombFlight = 0.2f;
constexpr float kBombFuse = 0.4f;
// These three delays count from boom(), not from start(): with the 0.4 s fuse the sound comes at
// 1.1 s, the live blast at 1.55 s and the removal at 2.2 s.
constexpr float kBombSound = 0.7f;
constexpr float kBombLive = 1.15f;
constexpr float kBombGone = 1.8f;

}  // namespace

AttackShootItem* AttackShootItem::fire(std::string_view templatePath, engine::GameObject& attacker,
                                       engine::GameObject* parent, engine::Vec3 at, float rotation, engine::Vec2 dir,
                                       float otherDamage) {
    engine::GameObject* o = engine::Engine::current().instantiate(templatePath, parent);
    if (!o) return nullptr;
    auto* shot = o->getComponent<AttackShootItem>();
    if (!shot) {
        engine::log::error("'{}' carries no projectile; nothing is fired", templatePath);
        // The object already exists in the scene at this point, so it has to be removed again.
        engine::Engine::current().destroy(o);
        return nullptr;
    }
    o->transform().setPosition(at);
    o->transform().setRotation(rotation);
    // start() uses the direction and the attacker, so both must be set before it runs.
    shot->setVelocityDir(dir);
    shot->setAttacker(&attacker);
    shot->otherDamage(otherDamage);
    return shot;
}

AttackShootItem* AttackShootItem::fireFromBone(const std::string& boneAndTemplate, engine::SkeletonAnimator& spine,
                                               engine::GameObject& shooter, engine::GameObject* parent,
                                               float otherDamage) {
    // In "hand,Prefabs/a,x" the bone is "hand" and the template "Prefabs/a"; a second comma and
    // what follows it are dropped. Text without a comma fires nothing.
    const auto comma = boneAndTemplate.find(',');
    if (comma == std::string::npos) return nullptr;
    const std::string boneName = boneAndTemplate.substr(0, comma);
    std::string path = boneAndTemplate.substr(comma + 1);
    if (const auto next = path.find(','); next != std::string::npos) path.resize(next);
    const engine::Skeleton::Bone* bone = spine.skeleton().findBone(boneName);
    if (!bone || path.empty()) return nullptr;
    // fmod keeps the sign, so a turn of -450 gives -90 and becomes 270 after the correction.
    float z = std::fmod(shooter.transform().rotation(), 360.0f);
    if (z < 0) z += 360;
    // The quarter turn makes +y the facing: at rotation 0 the angle is 90 degrees and the shot
    // flies along (0, 1).
    const float a = (z + 90) * engine::kDegToRad;
    AttackShootItem* shot = fire(path, shooter, parent, spine.boneWorldPosition(*bone), z + bone->rotation,
                                 {std::cos(a), std::sin(a)}, otherDamage);
    // Collision damage is switched on only for projectiles; start() switches it off for a bomb,
    // whose damage comes from blast().
    if (shot && !shot->isShowLei)
        if (attackBox* box = shot->box()) box->m_excuteDamageByCollision = true;
    return shot;
}

void AttackShootItem::otherDamage(float value) {
    m_otherDamage = value;
    // This adds on each call, while m_otherDamage keeps only the last value: a record of 5 given
    // 12 twice ends at 29, so set it once per shot.
    m_srcAtkAttribute->m_BaseDamage += value;
}

attackBox* AttackShootItem::box() const { return gameObject().getComponentInChildren<attackBox>(true); }

void AttackShootItem::start() {
    // A body named by the template is kept; only an empty reference falls back to the object's
    // own.
    if (!m_rigidbody) m_rigidbody.reset(gameObject().getComponent<engine::Rigidbody2D>());
    attackBox* hitBox = box();
    if (isShowLei) {
        if (hitBox) hitBox->m_excuteDamageByCollision = false;
        CallBackDelay(kBombFuse, {this, &AttackShootItem::boom});
    }
    if (auto* body = m_rigidbody.get()) body->setVelocity(m_dir * m_Speed);
    attackBox::setBoxDamageBelow(gameObject(), m_srcAtkAttribute);
    if (hitBox) {
        hitBox->m_inBoxHandler.add({this, &AttackShootItem::OnCollision});
        hitBox->setAttacker(m_atacker.get());
    }
    // The range is measured from where the object stands when start() runs.
    m_srcPos = transform().position().xy();
}

void AttackShootItem::update() {
    BaseScript::update();
    if (isShowLei) {
        timer += engine::Time::deltaTime();
        if (timer > kBombFlight) {
            // The resting place is taken once, in the first frame past the flight time. Later
            // frames put the bomb back there and clear its velocity, so a push can't move it for
            // good.
            if (!isSa) {
                isSa = true;
                temp = transform().position();
            }
            if (auto* body = m_rigidbody.get()) body->setVelocity({});
            transform().setPosition(temp);
        }
    }
    // The range holds for bombs too: one thrown at speed 10 covers about 2 units in its 0.2 s
    // flight, and a smaller m_maxDistance would remove it before the fuse ends.
    if (engine::Vec2::distance(m_srcPos, transform().position().xy()) >= m_maxDistance) destroySelf();
}

void AttackShootItem::OnCollision(engine::GameObject*) {
    if (!isShowLei) destroySelf();
}

void AttackShootItem::destroySelf() { engine().destroy(&gameObject()); }

// The animation is optional: without a first child or a skeleton on it, the sound, blast and
// removal are still scheduled.
void AttackShootItem::boom() {
    if (engine::GameObject* first = gameObject().child(0))
        if (auto* skeleton = first->getComponent<engine::SkeletonAnimator>()) {
            skeleton->state().clearTracks();
            skeleton->state().setAnimation(0, "bomb", false);
        }
    CallBackDelay(kBombSound, {this, &AttackShootItem::bombSound});
    CallBackDelay(kBombLive, {this, &AttackShootItem::blastLive});
    CallBackDelay(kBombGone, {this, &AttackShootItem::destroySelf});
}

void AttackShootItem::bombSound() { kro::AudioManager::playAudio("au_BombSound"); }

// Only arms the blast; the strike itself waits for the next onTriggerStay on the bomb's own area.
void AttackShootItem::blastLive() { isCanAta = true; }

// The bomb's area is the trigger on its own object; the hit box's collider below it is not.
bool AttackShootItem::ownArea(const engine::Contact& c) const {
    const engine::Component* self = c.selfCollider.get();
    return self && &self->gameObject() == &gameObject();
}

bool AttackShootItem::isBlastTarget(const engine::GameObject& o) const {
    // The target tags are kept on the hit box, so a bomb without one has no blast targets.
    const attackBox* hitBox = box();
    if (!hitBox) return false;
    const auto& tags = hitBox->m_targetTag;
    return std::find(tags.begin(), tags.end(), o.tag()) != tags.end();
}

void AttackShootItem::onTriggerEnter(const engine::Contact& c) {
    engine::GameObject* o = c.other.get();
    if (!isShowLei || !o || !ownArea(c) || !isBlastTarget(*o)) return;
    // An object already listed isn't added again, so one blast can't strike it twice.
    if (std::none_of(m_curTar.begin(), m_curTar.end(), [o](const auto& t) { return t.get() == o; }))
        m_curTar.emplace_back(o);
}

void AttackShootItem::onTriggerExit(const engine::Contact& c) {
    engine::GameObject* o = c.other.get();
    if (!isShowLei || !o || !ownArea(c)) return;
    // No tag check is needed here, since removing an object that was never listed changes nothing.
    std::erase_if(m_curTar, [o](const auto& t) { return t.get() == o; });
}

void AttackShootItem::onTriggerStay(const engine::Contact& c) {
    if (isShowLei && isCanAta && ownArea(c)) blast();
}

void AttackShootItem::blast() {
    // The flag is cleared before any target is struck, so further stay contacts can't set off a
    // second blast.
    isCanAta = false;
    // The loop runs over a copy because a hit may lead to changes in m_curTar, which would upset
    // iteration over the list itself.
    const auto targets = m_curTar;
    for (const auto& t : targets) {
        engine::GameObject* o = t.get();
        // References whose object is gone are passed over, and so are other projectiles and bombs,
        // even when their tag matches.
        if (!o || o->getComponent<AttackShootItem>()) continue;
        AttackInterface* target = AttackInterface::of(*o);
        if (!target) continue;
        target->Attacked(*m_srcAtkAttribute);
        sendAttackEvent(*o);
    }
}

// Announces one struck object with its attacker; blast() calls this after Attacked, so listeners
// hear of the hit once the target has handled it.
void AttackShootItem::sendAttackEvent(engine::GameObject& hurter) const {
    auto b = kro::DataBundle::getDefaultBundle();
    b->setValue("attacker", m_atacker);
    b->setValue("hurter", engine::Ref<engine::GameObject>(&hurter));
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_AttackEvent, std::move(b));
}
