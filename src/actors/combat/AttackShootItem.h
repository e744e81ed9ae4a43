// A flying projectile or a thrown bomb, fired by monsters, the player and teammates. It carries its own
// attack record and a hit box (attackBox) below it: a projectile flies at m_Speed along the direction
// its shooter gave, the box strikes what it touches, and the projectile is gone at its first hit or
// once it has flown m_maxDistance. A bomb (isShowLei) flies 0.2 s and lies still; 0.4 s after the
// throw its first child's skeleton plays "bomb", 0.7 s later the blast sounds, at 1.15 s the blast goes
// live and at 1.8 s the bomb is gone (2.2 s after the throw). The live blast strikes, once, every
// object in the bomb's own trigger area that carries one of its box's target tags (a player's bomb
// hurts monsters, a monster's the player), and the bus hears each hit.
//
// A component on a projectile template ("Prefabs/arrow/player_arrow_40", "Prefabs/projectile/spit").
// Shooters make one with fire(), in the frame they shoot; it lives until it hits, flies out of range or
// its fuse ends, and under the map root it was fired on, so it never outlives its map.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/combat/AttackAttribute.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"

class attackBox;
namespace engine {
class SkeletonAnimator;
}

class AttackShootItem : public kro::BaseScript {
public:
    engine::Ref<engine::Rigidbody2D> m_rigidbody;  // its own when the template names none
    std::shared_ptr<AttackAttribute> m_srcAtkAttribute = std::make_shared<AttackAttribute>();
    float m_maxDistance = 5;  // world units
    float m_Speed = 0;        // world units per second
    bool isShowLei = false;   // a bomb
    float m_otherDamage = 0;  // the shooter's base damage, added to the record's
    engine::Vec2 m_dir{};     // a unit vector
    engine::Vec2 m_srcPos{};
    engine::Ref<engine::GameObject> m_atacker;
    bool isCanAta = false;                                  // a bomb's blast is live
    std::vector<engine::Ref<engine::GameObject>> m_curTar;  // targets inside a bomb's area
    float timer = 0;                                        // a bomb's flight, seconds
    engine::Vec3 temp{};                                    // where a bomb came to rest
    bool isSa = false;                                      // the bomb has come to rest

    // Makes the projectile of the template at a world place and turn, flying along dir, fired by the
    // attacker with its base damage added; under parent (the map root) when given. Null, with a log
    // line, when the template is missing or carries no projectile.
    static AttackShootItem* fire(std::string_view templatePath, engine::GameObject& attacker,
                                 engine::GameObject* parent, engine::Vec3 at, float rotation, engine::Vec2 dir,
                                 float otherDamage);
    // A shot of a skeleton's "shoot" event, "bone,projectile template": from the bone's place, turned
    // with the shooter and the bone, flying along the shooter's facing (its +y, without the bone's turn).
    // Null when the bone or the template is missing.
    static AttackShootItem* fireFromBone(const std::string& boneAndTemplate, engine::SkeletonAnimator& spine,
                                         engine::GameObject& shooter, engine::GameObject* parent, float otherDamage);

    void setVelocityDir(engine::Vec2 vec) { m_dir = vec; }
    void setAttacker(engine::GameObject* attacker) { m_atacker.reset(attacker); }
    engine::GameObject* getAttacker() const { return m_atacker.get(); }
    float otherDamage() const { return m_otherDamage; }
    // Stores the shooter's damage and adds it to the record's base damage.
    void otherDamage(float value);
    // The hit box below it (the first), or null.
    attackBox* box() const;

    void start() override;
    void update() override;
    void onTriggerEnter(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;
    void onTriggerStay(const engine::Contact& c) override;

    // A target entered the hit box: a projectile is spent (the box has dealt the damage); a bomb waits.
    void OnCollision(engine::GameObject* other);

private:
    bool ownArea(const engine::Contact& c) const;
    bool isBlastTarget(const engine::GameObject& o) const;
    void boom();
    void bombSound();
    void blastLive();
    void destroySelf();
    void blast();
    void sendAttackEvent(engine::GameObject& hurter) const;
};
