// The hit box of every actor and projectile: a collider (trigger or solid) below the actor that tracks
// the objects of its target tags in contact and strikes them through AttackInterface::Attacked with its
// attack record. In strike mode (the default) the strikes come at a hit frame: the actor sends
// "excuteDamageBox" with a name part, and every box whose object name contains it strikes what it
// tracks. In contact mode each new contact is struck at once; solid boxes strike an object once until
// the mode is switched on anew. A component on a box object of the actor's template; it lives with it.
//
// The actor talks to its boxes by messages sent to its object and everything below it (broadcastMessage):
// "setAttacker" (the actor's object), "excuteDamageBox" (a name part), "setDamageByCollisionInTrigger",
// "setDamageByCollisionInCollider", "releaseCollisionDamage". The record goes by setBoxDamageBelow,
// shared with its owner, so that a box deals the damage the owner fixed last. After every strike the bus
// hears "BROADCAST_AttackEvent" with "attacker" and "hurter". A box with isRole set wears the player's
// weapon on its strikes (GameControl::deleDurial), bows excepted: they wear at the end of their shot.
// A box never strikes its own attacker, so a projectile passes through its shooter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actors/combat/AttackAttribute.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"
#include "framework/Delegate.h"

class AttackInterface;

class attackBox : public kro::BaseScript {
public:
    using atkBoxHandler = kro::Delegate<engine::GameObject*>;

    std::vector<std::string> m_targetTag;
    std::shared_ptr<const AttackAttribute> m_atkAttr;  // none until the owner hands one over
    std::vector<engine::Ref<engine::GameObject>> m_target;
    bool m_excuteDamageByCollision = false;                     // contact mode
    atkBoxHandler m_inBoxHandler;                               // a target-tagged object entered
    atkBoxHandler m_outBoxHandler;                              // a tracked object left
    std::vector<engine::Ref<engine::GameObject>> m_havaAttack;  // struck by solid contact in this mode
    engine::Ref<engine::GameObject> m_atacker;
    engine::Ref<engine::Collider2D> m_collider;  // the box's own, from the first frame
    bool isRole = false;                         // the player's box

    attackBox();
    void start() override;
    void onTriggerEnter(const engine::Contact& c) override;
    void onCollisionEnter(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;
    void onCollisionExit(const engine::Contact& c) override;

    void setAttacker(engine::GameObject* attacker) { m_atacker.reset(attacker); }
    void setBoxDamage(std::shared_ptr<const AttackAttribute> attr) { m_atkAttr = std::move(attr); }
    // A hit frame: strikes the tracked targets when the box's object name contains the name.
    void excuteDamageBox(const std::string& atkboxname);
    // Contact mode on (for a trigger box, respectively a solid one); what is tracked now is struck.
    void setDamageByCollisionInTrigger();
    void setDamageByCollisionInCollider();
    void releaseCollisionDamage() { m_excuteDamageByCollision = false; }
    bool isTargetInCollision(const engine::GameObject* tg) const;

    // Hands the record to every active box on the owner's object and below it.
    static void setBoxDamageBelow(engine::GameObject& owner, const std::shared_ptr<const AttackAttribute>& attr);

private:
    bool ownContact(const engine::Contact& c) const;
    bool isTarget(const engine::GameObject& o) const;
    void contactBegins(const engine::Contact& c);
    void contactEnds(const engine::Contact& c);
    // Attacked with the record and the attack event; false when the object cannot be hit.
    bool strike(engine::GameObject& o);
    // Strikes everything tracked, dropping what is gone; the number struck.
    int strikeTracked(bool dropInactive);
    void wearWeapon() const;
    void contactModeOn();
};
