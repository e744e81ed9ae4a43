/*
 * Keeps a list of the tagged objects a box is touching and turns it into blows. Contact callbacks
 * add to and remove from m_target; a hit frame or the switch to contact mode strikes the whole
 * list, and while that mode lasts a new contact is struck on arrival. All of these go through
 * strike, which does nothing until setBoxDamage has supplied a record. Weapon wear is charged
 * apart from it, by the callers.
 */
#include "actors/combat/attackBox.h"

#include <algorithm>

#include "actors/combat/AttackInterface.h"
#include "data/GameData.h"
#include "data/WeaponData.h"
#include "engine/scene/Contact.h"
#include "engine/scene/GameObject.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "world/GameControl.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<attackBox>("attackBox")
        .field("m_targetTag", &attackBox::m_targetTag)
        .field("m_excuteDamageByCollision", &attackBox::m_excuteDamageByCollision)
        .field("m_atacker", &attackBox::m_atacker)
        .field("isRole", &attackBox::isRole);
});

// A payload of another type is ignored; an empty reference clears the attacker.
attackBox::attackBox() {
    onMessage("setAttacker", [this](const engine::Value& v) {
        if (const auto* who = std::get_if<engine::Ref<engine::GameObject>>(&v)) setAttacker(who->get());
    });
    onMessage("excuteDamageBox", [this](const engine::Value& v) {
        if (const auto* name = std::get_if<std::string>(&v)) excuteDamageBox(*name);
    });
    onMessage("setDamageByCollisionInTrigger", [this] { setDamageByCollisionInTrigger(); });
    onMessage("setDamageByCollisionInCollider", [this] { setDamageByCollisionInCollider(); });
    onMessage("releaseCollisionDamage", [this] { releaseCollisionDamage(); });
}

void attackBox::start() { m_collider.reset(gameObject().getComponent<engine::Collider2D>()); }

void attackBox::setBoxDamageBelow(engine::GameObject& owner, const std::shared_ptr<const AttackAttribute>& attr) {
    for (auto* box : owner.getComponentsInChildren<attackBox>()) box->setBoxDamage(attr);
}

// Until start has found a collider, and for contacts that name none, the contact counts as the
// box's own.
bool attackBox::ownContact(const engine::Contact& c) const {
    // The box's object may also carry the actor's body; only the box's own collider counts.
    return !m_collider || !c.selfCollider || c.selfCollider.get() == m_collider.get();
}

bool attackBox::isTarget(const engine::GameObject& o) const {
    return std::find(m_targetTag.begin(), m_targetTag.end(), o.tag()) != m_targetTag.end();
}

bool attackBox::isTargetInCollision(const engine::GameObject* tg) const {
    return std::any_of(m_target.begin(), m_target.end(), [tg](const auto& t) { return t.get() == tg; });
}

void attackBox::onTriggerEnter(const engine::Contact& c) { contactBegins(c); }
void attackBox::onCollisionEnter(const engine::Contact& c) { contactBegins(c); }
void attackBox::onTriggerExit(const engine::Contact& c) { contactEnds(c); }
void attackBox::onCollisionExit(const engine::Contact& c) { contactEnds(c); }

void attackBox::contactBegins(const engine::Contact& c) {
    engine::GameObject* o = c.other.get();
    if (!o || !ownContact(c) || !isTarget(*o)) return;
    // An object may begin contact more than once, and a second entry would make a hit frame strike
    // it twice.
    if (!isTargetInCollision(o)) m_target.emplace_back(o);
    if (m_excuteDamageByCollision) {
        if (!c.trigger) {
            auto seen = [o](const auto& t) { return t.get() == o; };
            // A repeated solid contact leaves here, so m_inBoxHandler isn't called for it either.
            if (std::any_of(m_havaAttack.begin(), m_havaAttack.end(), seen)) return;
            m_havaAttack.emplace_back(o);
        }
        if (AttackInterface::of(*o) && o != m_atacker.get()) {
            wearWeapon();
            strike(*o);
        }
    }
    m_inBoxHandler(o);
}

// No tag test is needed, as only objects that passed it are in the list. The entry goes before
// m_outBoxHandler is called, so a listener finds the list without it.
void attackBox::contactEnds(const engine::Contact& c) {
    engine::GameObject* o = c.other.get();
    if (!o || !ownContact(c)) return;
    auto it = std::find_if(m_target.begin(), m_target.end(), [o](const auto& t) { return t.get() == o; });
    if (it == m_target.end()) return;
    m_target.erase(it);
    m_outBoxHandler(o);
}

bool attackBox::strike(engine::GameObject& o) {
    AttackInterface* target = AttackInterface::of(o);
    if (!target || !m_atkAttr) return false;
    // Taken before the blow, because Attacked may do away with the object; o isn't used after it.
    engine::Ref<engine::GameObject> hurter(&o);
    target->Attacked(*m_atkAttr);
    auto b = kro::DataBundle::getDefaultBundle();
    b->setValue("attacker", m_atacker);
    b->setValue("hurter", hurter);
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_AttackEvent, std::move(b));
    return true;
}

int attackBox::strikeTracked(bool dropInactive) {
    int struck = 0;
    // Runs from the back so that an erase shifts only entries already visited. Three entries give
    // i as 2, 1, 0, and an empty list skips the loop.
    for (size_t i = m_target.size(); i-- > 0;) {
        engine::GameObject* o = m_target[i].get();
        if (!o || (dropInactive && !o->activeInHierarchy())) {
            m_target.erase(m_target.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (strike(*o)) ++struck;
    }
    return struck;
}

// The name need only be a part: "claw" also reaches a box called "claw_left". Wear is charged once
// a hit frame, whether one target was struck or five, and not at all for a miss.
void attackBox::excuteDamageBox(const std::string& atkboxname) {
    if (m_excuteDamageByCollision || gameObject().name().find(atkboxname) == std::string::npos) return;
    if (strikeTracked(true) > 0) wearWeapon();
}

void attackBox::contactModeOn() {
    // Forgets the solid contacts of the last spell, so the same objects can be struck again in
    // this one.
    m_havaAttack.clear();
    m_excuteDamageByCollision = true;
    const bool any = strikeTracked(false) > 0;
    // The list is tested after strikeTracked has dropped what is gone. Objects still tracked cost
    // wear even if none could be struck, and several cost it once.
    if (any || !m_target.empty()) wearWeapon();
}

// The actor's message reaches trigger and solid boxes alike, so each of the two methods answers
// for one sort of collider. Before start has found the collider the call does nothing.
void attackBox::setDamageByCollisionInTrigger() {
    if (m_collider && m_collider->isTrigger()) contactModeOn();
}

void attackBox::setDamageByCollisionInCollider() {
    if (m_collider && !m_collider->isTrigger()) contactModeOn();
}

// A missing weapon, missing weapon data or a missing GameControl means no wear, without an error.
void attackBox::wearWeapon() const {
    if (!isRole) return;
    const Weapon* weapon = PlayerData::getCurBattleWeapon();
    const auto* data = weapon ? weapon->getMaterialData<kro::Common::WeaponData>() : nullptr;
    if (!data || data->m_atkType == kro::attack_type::attack_typ_arrow) return;
    if (auto* gc = GameControl::s_Instance()) gc->deleDurial();
}
