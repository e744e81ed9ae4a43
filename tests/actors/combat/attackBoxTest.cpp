// Hit boxes in contact mode: a solid box strikes an object once however often contact begins again
// (and tells only that first entry), until the mode is switched on anew; a trigger box strikes at every entry but never
// its own attacker, whose entry is still told; only objects of the target tags are tracked.
#include <gtest/gtest.h>

#include "actors/combat/attackBox.h"
#include "actors/combat/trainingDummy.h"
#include "actors/player/CombatTest.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

class HitBoxTest : public testing_support::CombatTest {
protected:
    std::shared_ptr<AttackAttribute> record = std::make_shared<AttackAttribute>();
    attackBox* box = nullptr;
    std::vector<std::string> entered;

    attackBox* makeBox(bool trigger) {
        auto* o = eng.createObject("biteBox");
        o->addComponent<engine::Rigidbody2D>();
        auto* shape = o->addComponent<engine::BoxCollider2D>();
        shape->m_size = {0.4f, 0.4f};
        shape->m_isTrigger = trigger;
        box = o->addComponent<attackBox>();
        box->m_targetTag = {"Monster"};
        box->setBoxDamage(record);
        box->m_inBoxHandler += [this](engine::GameObject* g) { entered.push_back(g->name()); };
        record->m_BaseDamage = 10;
        return box;
    }
    trainingDummy* dummy(const char* name, const char* tag, float x) {
        auto* o = eng.createObject(name);
        o->setTag(tag);
        o->transform().setPosition({x, 5, 0});
        o->addComponent<engine::CircleCollider2D>()->m_radius = 0.2f;
        return o->addComponent<trainingDummy>();
    }
    void moveBoxTo(float x) {
        box->gameObject().getComponent<engine::Rigidbody2D>()->setPosition({x, 5});
        frames(3);
    }
};

TEST_F(HitBoxTest, ASolidBoxInContactModeStrikesOnceUntilSwitchedOnAgain) {
    makeBox(false);
    auto* target = dummy("wolf", "Monster", 0);
    dummy("rock", "Untagged", 3);
    moveBoxTo(-3);
    box->setDamageByCollisionInCollider();
    for (int i = 0; i < 2; ++i) {
        moveBoxTo(0);
        moveBoxTo(-3);
    }
    EXPECT_FLOAT_EQ(target->m_curHp, 90);
    moveBoxTo(0);
    box->setDamageByCollisionInCollider();
    EXPECT_FLOAT_EQ(target->m_curHp, 80) << "switching on strikes what is tracked";
    moveBoxTo(3);
    EXPECT_EQ(entered, std::vector<std::string>{"wolf"})
        << "an object already struck raises no entry; the rock has no target tag";
}

TEST_F(HitBoxTest, ATriggerBoxStrikesEveryEntryButNotItsAttacker) {
    makeBox(true);
    auto* target = dummy("wolf", "Monster", 0);
    auto* shooter = dummy("archer", "Monster", 3);
    box->setAttacker(&shooter->gameObject());
    box->m_excuteDamageByCollision = true;
    for (float x : {0.0f, -3.0f, 0.0f, 3.0f}) moveBoxTo(x);
    EXPECT_FLOAT_EQ(target->m_curHp, 80);
    EXPECT_FLOAT_EQ(shooter->m_curHp, 100);
    EXPECT_EQ(entered, (std::vector<std::string>{"wolf", "wolf", "archer"}));
    EXPECT_EQ(attackEvents, 2);
}

}  // namespace
