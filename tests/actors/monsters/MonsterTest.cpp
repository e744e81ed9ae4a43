// The monster actor on the world shell: its HP bar and warning ranges, its chat lines, its attack
// without an animation, a rush ending at a wall, element hits, its corpse and kill at death, and the
// end of its hours out of every camera's sight.
#include <gtest/gtest.h>

#include "actors/combat/DebuffLogic.h"
#include "actors/combat/HPLogic.h"
#include "actors/combat/WarningRange.h"
#include "actors/monsters/MonsterFixture.h"
#include "data/GameData.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "state/PlayerData.h"
#include "support/CaseName.h"
#include "world/CollectArea.h"

namespace {

using kro::Common::GameData;

// Every case builds a monster asleep, fits out the object, then calls wake() before driving it.
// From there a case steps in by hand where play would come from the world: it calls Attacked or
// showOut, sets a monsterAI state, or feeds an animation event. The results are read back from
// three places that have to agree: the monster, its monsterAI and the child objects hung below it.
// Player data and the chat table are static, so cases compare differences or clear up after
// themselves.
class MonsterTest : public testing_support::MonsterFixture {
protected:
    // A Wolf with its skeleton, an HP bar and a warning range of its near attack.
    Monster* wolf(const char* name = "Wolf_1") {
        // monster() hands the object back switched off, so the skeleton, bar and warning range are
        // all in place before wake() runs the first frame.
        Monster* m = monster(name);
        auto* body = eng.createObject("body", &m->gameObject());
        auto* skeleton = body->addComponent<engine::WorldSkeleton>();
        skeleton->m_skeletonData = "anim/wolf";
        m->m_spineAnimation.reset(skeleton);
        auto* hp = eng.createObject("hp", &m->gameObject());
        // The bar test measures against this height of 0.7, so the two must change together.
        hp->transform().setLocalPosition({0, 0.7f, 0});
        auto* bar = hp->addComponent<HPLogic>();
        bar->m_hpBar.reset(eng.createObject("bar", hp));
        m->m_hpProgress.reset(bar);
        auto* warning = eng.createObject("warning", &m->gameObject());
        warning->addComponent<engine::SpriteRenderer>();
        // The range lights only for the animation names listed here; "attack" is the name of the
        // near attack's animation in the wolf skeleton.
        warning->addComponent<WarningRange>()->m_animaName = {"attack"};
        return m;
    }
    // Element damage goes by position: fire first, electric third. The second place stays 0 in all
    // these tests.
    static AttackAttribute hit(float physical, float fire = 0, float electric = 0) {
        AttackAttribute a;
        a.m_BaseDamage = physical;
        a.m_ElementDamage = {fire, 0, electric};
        return a;
    }
    // Finds the range by the child name given in wolf(), so it works only on monsters built there;
    // a plain monster() has no such child.
    static float warningAlpha(Monster* m) {
        return m->gameObject().find("warning")->getComponent<engine::SpriteRenderer>()->color().a;
    }
};

TEST_F(MonsterTest, TheBarShowsTheShareOfHpLeftAndStaysUprightAboveIt) {
    Monster* m = wolf();
    wake(m);
    // Set after waking, so the hit starts from a known value: 51.9 - 14 = 37.9, which is 0.379 of
    // the 100 HP.
    m->m_curHp = 51.9f;
    m->Attacked(hit(14));  // no armour: 37.9 left of 100
    HPLogic* bar = m->m_hpProgress.get();
    EXPECT_NEAR(bar->m_hpBar->transform().localScale().x, 0.379f, 1e-4f);
    // A child that merely followed its parent would swing round with it: at 120 degrees the 0.7
    // offset would end 0.35 below the monster. The frame gives the bar its chance to correct this.
    m->transform().setRotation(120);
    frames(1);
    EXPECT_FLOAT_EQ(bar->transform().rotation(), 0);
    EXPECT_NEAR(bar->transform().position().y, m->transform().position().y + 0.7f, 1e-4f);

    auto* text = eng.createObject("label")->addComponent<engine::TextMesh>();
    bar->m_HpText.reset(text);
    // The label drops the fraction instead of rounding, so 37.9 reads 37 and not 38, while the
    // bar's scale keeps the fraction.
    bar->updateHpPecent(37.9f, 100);
    EXPECT_EQ(text->text(), "37");
}

TEST_F(MonsterTest, AWarningRangeLightsForTheAttackItListsUntilTheAttackEnds) {
    Monster* m = wolf();
    wake(m);
    EXPECT_FLOAT_EQ(warningAlpha(m), 0) << "hidden from the first frame";
    // Half a unit is inside the near attack's distance of 1 that the fixture sets.
    putRole({0.5f, 0});
    ai(m).m_isActived = true;  // in battle: it stands between attacks
    ai(m).setCurState(MonsterAI_State_attack);
    EXPECT_FLOAT_EQ(warningAlpha(m), 1) << "the near attack plays";
    seconds(0.85f);  // the attack animation lasts 0.8 s
    EXPECT_NE(ai(m).CurState(), MonsterAI_State_attack);
    EXPECT_FLOAT_EQ(warningAlpha(m), 0);
}

TEST_F(MonsterTest, WithoutItsAttackAnimationAnAttackEndsAtOnceWithALogLine) {
    Monster* m = monster();  // no skeleton at all
    wake(m);
    putRole({0.5f, 0});
    ai(m).setCurState(MonsterAI_State_attack);
    frames(2);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_standby) << "never stuck attacking";
    // Even an attack that could not play leaves its time behind, so it counts as one that took
    // place.
    EXPECT_GT(ai(m).m_lastArttackTime, 0);
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"no attack animation"}));
}

TEST_F(MonsterTest, ARushEndsAtAMapWallAndTheMonsterStandsByBeforeItsNextAttack) {
    Monster* m = wolf();
    auto* body = m->gameObject().addComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::BodyType::Kinematic);
    // The wall has a collider but no rigid body, so the contact has to come from the monster's
    // side. Its body is kinematic, hence the request for full contacts.
    body->m_useFullKinematicContacts = true;
    m->gameObject().addComponent<engine::CircleCollider2D>()->m_radius = 0.3f;
    auto* wall = eng.createObject("wall", &map->gameObject());
    wall->setTag("Map");
    wall->transform().setPosition({3, 0, 0});
    // Centred on x = 3 and 0.5 wide, the wall begins at x = 2.75.
    wall->addComponent<engine::BoxCollider2D>()->m_size = {0.5f, 4};
    wake(m);
    putRole({0.5f, 0});
    ai(m).m_isActived = true;  // in battle
    ai(m).setCurState(MonsterAI_State_attack);
    const auto* attack = m->m_spineAnimation->skeletonData()->findAnimation("attack");
    // The rush event is handed over directly, so the test does not depend on the moment at which
    // the animation would fire it.
    m->spineEvent(engine::TrackEntry(*attack, 0, false), engine::AnimEvent{0, "rush", ""});
    ASSERT_EQ(m->AttackType(), attack_type_rush);
    // With a radius of 0.3 the monster now reaches from 2.5 to 3.1 and overlaps the wall's near
    // face at 2.75.
    m->transform().setPosition({2.8f, 0, 0});  // the rush carried it into the wall
    frames(3);
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_standby);
    EXPECT_EQ(ai(m).NextState(), MonsterAI_State_attack);
    // Three frames are far less than the attack's 0.8 s, so it is the wall that put the warning
    // out and not the end of the animation.
    EXPECT_FLOAT_EQ(warningAlpha(m), 0);
}

TEST_F(MonsterTest, FireSetsItAlightAboutOneHitInFiveAndShockNeverStunsIt) {
    int alight = 0;
    int shocked = 0;
    for (uint32_t i = 0; i < 200; ++i) {
        // Seeding before the monster is built fixes both its creation jitter and its element
        // rolls, so the counts below come out the same on each run.
        kro::Random::seed(i);
        Monster* m = monster();
        wake(m);
        m->Attacked(hit(0, 10, 10));
        EXPECT_FLOAT_EQ(m->CurHP(), 80) << "fire and shock each take their part at once";
        // A debuff is a component on the monster's own object, so counting components by type
        // counts the rolls that succeeded.
        for (const auto* d : m->gameObject().getComponents<DebuffLogic>()) {
            if (d->BuffType() == kro::Debuff_type::Debuff_type_huo) ++alight;
            if (d->BuffType() == kro::Debuff_type::Debuff_type_dian) ++shocked;
        }
        EXPECT_NE(ai(m).CurState(), MonsterAI_State_dizzy);
        // Each round removes its monster and runs a frame, so 200 of them do not pile up at the
        // origin.
        eng.destroy(&m->gameObject());
        frames(1);
    }
    // One in five of 200 is 40, and the margin accepts 25 to 55. Shock is expected at 15 in 100,
    // which is 30, within 17 to 43.
    EXPECT_NEAR(alight, 40, 15);
    EXPECT_NEAR(shocked, 30, 13);
}

TEST_F(MonsterTest, ItSpeaksWithTheLinesOfTheLastChatKeyItsNameContains) {
    kro::Common::monsterChat wolfLines;
    wolfLines.name = "Wolf";
    wolfLines.hurtMsg = {"*Yelp!*"};
    wolfLines.hurtGl = 100;
    kro::Common::monsterChat alpha;
    alpha.name = "Alpha";
    // "AlphaWolf_1" contains both keys and "Boar_1" neither. Wolf comes after Alpha, so its lines
    // are the ones that stay.
    GameData::m_monsterChat = {{"Alpha", alpha}, {"Wolf", wolfLines}};
    Monster* quiet = wolf("Boar_1");
    Monster* m = wolf("AlphaWolf_1");
    wake(quiet);
    wake(m);
    EXPECT_FALSE(quiet->m_isContainMsg);
    EXPECT_FALSE(quiet->m_chatObj);
    ASSERT_TRUE(m->m_isContainMsg);
    EXPECT_EQ(m->m_chatMsg.name, "Wolf");
    int bubbles = 0;
    // Two keys match the name and two bubbles are expected below the monster, though m_chatObj
    // refers to just one.
    for (const auto& child : m->gameObject().children()) bubbles += child->name() == "talkOverHead(Clone)";
    EXPECT_EQ(bubbles, 2);
    ASSERT_TRUE(m->m_chatObj);
    EXPECT_FALSE(m->m_chatObj->activeSelf());
    ai(m).setCurState(MonsterAI_State_hurt);
    EXPECT_TRUE(m->m_chatObj->activeSelf()) << "a hurt line at a chance of 100";
    seconds(2.1f);
    EXPECT_FALSE(m->m_chatObj->activeSelf()) << "it hides itself after 2 s";
    // The table is static and would give later tests' wolves lines to speak.
    GameData::m_monsterChat.clear();
}

// The drops are item ids, and marked says whether the corpse should carry a pickup icon; an empty
// list means a corpse without one.
struct CorpseCase {
    const char* name;
    std::vector<int32_t> drops;
    bool marked;
};

class Corpse : public MonsterTest, public ::testing::WithParamInterface<CorpseCase> {};

TEST_P(Corpse, ADeadMonsterLeavesItsCorpseAndCountsAsAKill) {
    const CorpseCase& c = GetParam();
    Monster* m = wolf();
    m->m_monsterName = "Wolf";
    m->m_collectMaterialIdx = c.drops;
    // Amounts run parallel to the item ids, so both lists need the same length; here each drop
    // comes twice.
    m->m_collectMaterialNum = std::vector<int32_t>(c.drops.size(), 2);
    wake(m);
    // The kill count is static and may hold kills from earlier tests, so only the rise of 1 is
    // checked.
    const int32_t before = PlayerData::getKillMonsterNum("Wolf");
    const engine::Vec3 at = m->transform().position();
    // A fixed starting point makes the corpse's identity predictable: 41 is the highest so far, so
    // it takes 42 and the map's counter moves along.
    map->m_maxuuid = 41;
    m->Attacked(hit(500));
    EXPECT_EQ(ai(m).CurState(), MonsterAI_State_die);
    EXPECT_FALSE(m->gameObject().activeSelf());
    EXPECT_TRUE(m->m_md->m_isDie);
    EXPECT_EQ(PlayerData::getKillMonsterNum("Wolf"), before + 1);
    engine::GameObject* corpse = map->gameObject().find("collectItem");
    ASSERT_NE(corpse, nullptr);
    EXPECT_FLOAT_EQ(corpse->transform().position().x, at.x);
    EXPECT_FLOAT_EQ(corpse->transform().position().y, at.y);
    const auto* skeleton = corpse->getComponent<engine::SkeletonAnimator>();
    ASSERT_NE(skeleton, nullptr);
    // The pointers are compared: the corpse shows the very skeleton data the monster used, not a
    // copy.
    EXPECT_EQ(skeleton->skeletonData(), m->m_spineAnimation->skeletonData());
    const auto* spot = corpse->getComponent<CollectArea>();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->m_collectMaterialIdx, c.drops);
    EXPECT_TRUE(spot->isDynamic);
    EXPECT_FLOAT_EQ(spot->m_flushDelta, -1);
    EXPECT_FLOAT_EQ(spot->m_collectNeedTime, 0);
    EXPECT_EQ(spot->m_uuid, 42) << "the next identity of the map";
    EXPECT_EQ(map->m_maxuuid, 42);
    EXPECT_EQ(spot->m_pointIcon.get() != nullptr, c.marked);
    EXPECT_EQ(corpse->find("showPickupObj") != nullptr, c.marked);
    // The marker belongs under the corpse. A case without drops must not leave an unparented one
    // behind either.
    for (const auto& root : eng.roots())
        EXPECT_NE(root->name(), "spriteRender") << "no empty marker is left at the scene's root";
}

INSTANTIATE_TEST_SUITE_P(Cases, Corpse,
                         ::testing::Values(CorpseCase{"WithDrops", {66, 15}, true},
                                           CorpseCase{"WithoutDrops", {}, false}),
                         testing_support::CaseName());

TEST_F(MonsterTest, AtTheEndOfItsHoursANearMonsterWaitsToBeOutOfSight) {
    Monster* far = wolf("Wolf_far");
    far->transform().setPosition({-3, 0, 0});
    Monster* near = wolf("Wolf_near");
    wake(far);
    wake(near);
    putRole({5.5f, 0});  // 8.5 from the far one, 5.5 from the near one
    // The far monster goes in the same call, with no frame in between, while the near one below
    // has to wait.
    far->showOut();
    EXPECT_FALSE(far->gameObject().activeSelf());
    near->showOut();
    frames(2);
    ASSERT_TRUE(near->gameObject().activeSelf()) << "the camera still sees it";
    // Only the camera moves; the player stays 5.5 away. What lets the monster go is therefore
    // being out of sight, not a greater distance.
    camera->transform().setPosition({60, 0, -10});
    frames(2);
    EXPECT_FALSE(near->gameObject().activeSelf());
    // The pending request is cleared once it has been carried out.
    EXPECT_FALSE(near->m_disActiveInInvisible);
}

}  // namespace
