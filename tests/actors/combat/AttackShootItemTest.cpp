// Projectiles and bombs: a shot flies its range or is spent at its first hit, the shooter's damage adds
// once, a bomb lies still 0.2 s after the throw and follows its fuse, and its blast strikes once what
// its box names and is inside its area when the blast goes live. A monster's "shoot" event fires its
// projectile from a bone along its facing.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/combat/AttackInterface.h"
#include "actors/combat/AttackShootItem.h"
#include "actors/combat/attackBox.h"
#include "actors/monsters/MonsterFixture.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/BroadcastCenter.h"
#include "support/CaseName.h"

namespace {

// Something that can be hit, keeping the records of its hits.
class HitRecorder : public engine::Component, public AttackInterface {
public:
    // Grows by one for each Attacked call, so its size is the number of strikes and a double hit
    // can't go unnoticed.
    std::vector<AttackAttribute> hits;
    void Attacked(const AttackAttribute& attr) override { hits.push_back(attr); }
};

// The fixture's role serves as the target and a bare object under the map as the shooter. Both
// exist before a test body runs, so a test only has to move the role and fire.
class AttackShootItemTest : public testing_support::MonsterFixture {
protected:
    HitRecorder* hits = nullptr;
    engine::GameObject* shooter = nullptr;

    // The body and the 0.3 circle give a shot something to touch. The role waits at (0, 8), well
    // off the x axis along which the shots fly, so it takes no hit until a test moves it into the
    // path.
    AttackShootItemTest() {
        role->addComponent<engine::Rigidbody2D>();
        role->addComponent<engine::CircleCollider2D>()->m_radius = 0.3f;
        hits = role->addComponent<HitRecorder>();
        shooter = eng.createObject("shooter", &map->gameObject());
        putRole({0, 8});
    }

    // Fired from the origin along +x; numbers set here hold, as the projectile starts on the next frame.
    AttackShootItem* fire(const char* path, float speed, float range, float otherDamage = 0) {
        AttackShootItem* shot =
            AttackShootItem::fire(path, *shooter, &map->gameObject(), {0, 0, 0}, -90, {1, 0}, otherDamage);
        // The result is passed on even when it is null, so each test asserts it before use.
        if (shot) {
            shot->m_Speed = speed;
            shot->m_maxDistance = range;
        }
        return shot;
    }
};

// At 10 units a second a range of 5 lasts 0.5 s. The checks at 0.45 s and 0.55 s stand on both
// sides of that moment, and the 0.25 of tolerance on the position allows for whole frames.
TEST_F(AttackShootItemTest, AShotFliesItsRangeAndIsGone) {
    AttackShootItem* shot = fire("Prefabs/projectile/spit", 10, 5);
    ASSERT_NE(shot, nullptr);
    // The Ref turns false once its object is destroyed, so it can still be asked after the shot is
    // gone, when the plain pointer must not be touched.
    engine::Ref<engine::GameObject> o(&shot->gameObject());
    EXPECT_EQ(o->parent(), &map->gameObject()) << "it goes with its map";
    seconds(0.45f);
    ASSERT_TRUE(o);
    EXPECT_NEAR(o->transform().position().x, 4.5f, 0.25f);
    seconds(0.1f);
    EXPECT_FALSE(o) << "gone after 0.5 s of free flight";
    EXPECT_TRUE(hits->hits.empty());
}

TEST_F(AttackShootItemTest, AShotIsSpentAtItsFirstHitWithTheShootersDamageAddedOnce) {
    std::vector<std::pair<engine::GameObject*, engine::GameObject*>> told;
    // Each broadcast adds one pair of attacker and hurter, so a single entry shows that the hit
    // was announced once as well as struck once.
    kro::BroadcastListener listener = [&](const std::string&, kro::DataBundle* b) {
        told.emplace_back(b->getValue("attacker", engine::Ref<engine::GameObject>{}).get(),
                          b->getValue("hurter", engine::Ref<engine::GameObject>{}).get());
    };
    kro::BroadcastCenter::addListener(kro::Common::GameData::BROADCAST_AttackEvent, listener);
    // Two units ahead, well inside the range of 5: the shot gets here in about 0.2 s, while free
    // flight would last 0.5 s.
    putRole({2, 0});
    AttackShootItem* shot = fire("Prefabs/projectile/spit", 10, 5, 6);
    ASSERT_NE(shot, nullptr);
    const float own = 4;  // the spit's own damage, as its template has it
    engine::Ref<engine::GameObject> o(&shot->gameObject());
    seconds(0.5f);
    EXPECT_FALSE(o) << "spent at the hit, before its range";
    ASSERT_EQ(hits->hits.size(), 1u);
    // The spit's 4 and the shooter's 6 make 10. Adding the shooter's part twice would give 16.
    EXPECT_FLOAT_EQ(hits->hits[0].m_BaseDamage, own + 6);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, shooter);
    EXPECT_EQ(told[0].second, role);
    kro::BroadcastCenter::removeListener(kro::Common::GameData::BROADCAST_AttackEvent, listener);
}

// The times in this test add up from the throw: 0.3, 0.45, 1.5, 1.6, 2.15 and 2.25 s. Each pair of
// checks encloses one change, so a new wait in the middle shifts all the later ones.
TEST_F(AttackShootItemTest, ABombLiesStillAfterAFifthOfASecondAndFollowsItsFuse) {
    AttackShootItem* bomb = fire("Prefabs/projectile/bomb", 10, 5);
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(bomb->isShowLei);
    engine::Ref<engine::GameObject> o(&bomb->gameObject());
    seconds(0.3f);
    // Read once the throw is over, then compared at 2.15 s without tolerance, so even a slow drift
    // during the fuse would fail the test.
    const float rest = o->transform().position().x;
    EXPECT_NEAR(rest, 2.0f, 0.25f) << "thrown at 10 units a second for 0.2 s";
    EXPECT_TRUE(bomb->isSa);
    EXPECT_FALSE(bomb->box()->m_excuteDamageByCollision) << "a bomb never hurts by touch";
    seconds(0.15f);  // 0.45 s: the fuse has burnt
    // The skeleton sits on the bomb's first child, not on the bomb itself. Track 0 must already be
    // playing something before its name can be read.
    auto* skeleton = o->child(0)->getComponent<engine::SkeletonAnimator>();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->state().current(0), nullptr);
    EXPECT_EQ(skeleton->state().current(0)->animationName(), "bomb");
    seconds(1.05f);  // 1.5 s
    EXPECT_FALSE(bomb->isCanAta);
    seconds(0.1f);  // 1.6 s: live from 1.55 s
    EXPECT_TRUE(bomb->isCanAta) << "live from 1.55 s; nothing has stood in its area to spend it";
    seconds(0.55f);  // 2.15 s
    // This has to be an assertion that stops the test, because the next line reads the position
    // through the Ref.
    ASSERT_TRUE(o) << "never gone by range before its fuse ends";
    EXPECT_FLOAT_EQ(o->transform().position().x, rest);
    seconds(0.1f);  // 2.25 s
    EXPECT_FALSE(o) << "gone 2.2 s after the throw";
}

struct BlastCase {
    const char* name;
    const char* boxTag;     // what the bomb's box names
    const char* targetTag;  // what the one near it is
    float leaveAt;          // seconds after the throw it walks away; below 0: it stays
    // Strikes expected by the time the bomb is gone.
    size_t hits;
};

class Blast : public AttackShootItemTest, public ::testing::WithParamInterface<BlastCase> {};

// The bomb is thrown at speed 0, so it stays at the origin and the role at 0.6 is near it from the
// start. What varies is the tags and whether the role walks away in time.
TEST_P(Blast, StrikesOnceWhatItsBoxNamesAndIsInsideWhenItGoesLive) {
    const BlastCase& c = GetParam();
    role->setTag(c.targetTag);
    putRole({0.6f, 0});
    AttackShootItem* bomb = fire("Prefabs/projectile/bomb", 0, 5);
    ASSERT_NE(bomb, nullptr);
    // Replaces the whole list of tags the bomb came with, so the case alone decides what can be
    // struck. It is set before any frame has run.
    bomb->box()->m_targetTag = {c.boxTag};
    if (c.leaveAt >= 0) {
        seconds(c.leaveAt);
        putRole({6, 0});
    }
    // Every case ends 2.3 s after the throw, when the bomb is gone. A role that left at 1.3 s
    // waits 1.0 s more; for one that stays, the -1 is raised to 0 and the wait is the full 2.3 s,
    // not 3.3 s.
    seconds(2.3f - std::max(c.leaveAt, 0.0f));
    EXPECT_EQ(hits->hits.size(), c.hits);
}

// Leaving at 1.3 s is before the blast goes live at 1.55 s, hence no hit. The last two rows strike
// or spare the same Monster in the same place, so the box's tag alone makes the difference.
INSTANTIATE_TEST_SUITE_P(Cases, Blast,
                         ::testing::Values(BlastCase{"PlayerInsideWhenLive", "Player", "Player", -1, 1},
                                           BlastCase{"PlayerLeftBeforeItWentLive", "Player", "Player", 1.3f, 0},
                                           BlastCase{"PlayersBombAndAMonster", "Monster", "Monster", -1, 1},
                                           BlastCase{"NotATargetOfItsBox", "Player", "Monster", -1, 0}),
                         testing_support::CaseName());

struct ShootEventCase {
    const char* name;
    const char* value;  // the event's "bone,template"
    bool fires;
};

class ShootEvent : public AttackShootItemTest, public ::testing::WithParamInterface<ShootEventCase> {};

// The event is handed straight to the monster instead of playing the animation up to it, so no
// frame runs between the shot and the checks.
TEST_P(ShootEvent, FiresFromTheBoneAlongTheMonstersFacing) {
    const ShootEventCase& c = GetParam();
    Monster* m = monster();
    auto* body = eng.createObject("body", &m->gameObject());
    auto* skeleton = body->addComponent<engine::WorldSkeleton>();
    skeleton->m_skeletonData = "anim/wolf";
    m->m_spineAnimation.reset(skeleton);
    // Must come out again as the shot's otherDamage, which shows that the monster's own damage
    // travels with the projectile.
    m->m_attackAttr->m_BaseDamage = 5;
    wake(m);
    // The same -90 that the fire helper passes along with the direction (1, 0).
    m->transform().setRotation(-90);  // facing +x
    // A track entry is built on a real animation, so one is looked up in the skeleton's data and
    // asserted before it is dereferenced.
    const auto* anim = skeleton->skeletonData()->findAnimation("attack");
    ASSERT_NE(anim, nullptr);
    m->spineEvent(engine::TrackEntry(*anim, 0, false), engine::AnimEvent{0, "shoot", c.value});
    // Shots hang under the map and not under the monster, so the search starts at the map.
    const auto shots = map->gameObject().getComponentsInChildren<AttackShootItem>();
    if (!c.fires) {
        EXPECT_TRUE(shots.empty());
        return;
    }
    ASSERT_EQ(shots.size(), 1u);
    const AttackShootItem* shot = shots[0];
    EXPECT_NEAR(shot->m_dir.x, 1, 1e-4f);
    EXPECT_NEAR(shot->m_dir.y, 0, 1e-4f);
    EXPECT_EQ(shot->getAttacker(), &m->gameObject());
    EXPECT_FLOAT_EQ(shot->otherDamage(), 5);
    EXPECT_TRUE(shot->box()->m_excuteDamageByCollision) << "a monster's shot hurts on contact";
    // The head bone is dereferenced without a check, since the one case that gets this far names
    // it in its event.
    const auto* head = skeleton->skeleton().findBone("head");
    const engine::Vec3 at = skeleton->boneWorldPosition(*head);
    // The shot has not moved yet, so its position can be compared with the bone's almost exactly.
    EXPECT_NEAR(shot->transform().position().x, at.x, 1e-4f);
    EXPECT_NEAR(shot->transform().position().y, at.y, 1e-4f);
}

// The value is split at the comma. The second row names a bone the skeleton lacks, and the third
// has no comma and so no template; neither leaves a shot behind.
INSTANTIATE_TEST_SUITE_P(Cases, ShootEvent,
                         ::testing::Values(ShootEventCase{"FromAKnownBone", "head,Prefabs/projectile/spit", true},
                                           ShootEventCase{"WithoutSuchABone", "horn,Prefabs/projectile/spit", false},
                                           ShootEventCase{"WithoutATemplate", "head", false}),
                         testing_support::CaseName());

}  // namespace
