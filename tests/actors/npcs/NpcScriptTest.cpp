// The trader on its own: the stroll cycle (wait 5 s, the start point first, then a point near it), an
// NPC without animations standing still, the label above it, the player's touch pausing the stroll, and
// selling from the offers (the entry getMateria reports, the stock never below 0, sold-out offers that
// leave).
#include <gtest/gtest.h>

#include <cmath>

#include "actors/npcs/NpcScript.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "support/EngineTest.h"

namespace {

// Builds one offer for the selling test, which keeps the shared pointer to compare with what
// getMateria returns and to read the stock after a sale. The other tests run the trader through
// time: make() places it, adds the script and lets one frame pass, then the test advances the
// clock or passes in a touch. A stroll is followed through m_walkTarget, where the zero vector
// means that there is no target. Positions are checked against the start point (1, 2).
std::shared_ptr<NpcMateria> offer(int32_t item, float stock, bool willRemove = false) {
    auto m = std::make_shared<NpcMateria>();
    m->m_owned = {item, stock, willRemove};
    return m;
}

class NpcScriptTest : public testing_support::EngineTest {
protected:
    // Created along with the fixture, so a test can use the object at once; npc stays null until
    // make() is called.
    engine::GameObject* object = eng.createObject("Hank");
    NpcScript* npc = nullptr;

    // A trader at (1, 2) on the boar's skeleton (it has "walk" and "standby").
    NpcScript* make(bool withSkeleton = true) {
        // Placed before the script is added, because the stroll takes this position as its start
        // point.
        object->transform().setPosition({1, 2, 0});
        if (withSkeleton)
            object->addComponent<engine::WorldSkeleton>()->setSkeletonData(
                engine::SkeletonData::load(eng.resources(), "anim/boar"));
        npc = object->addComponent<NpcScript>();
        // Walking and the label's text are set before the first frame. The script may then turn
        // walking off again if it finds no animations for it.
        npc->m_isCanWalk = true;
        npc->m_describ = "Old Hank, trader";
        frames(1);
        return npc;
    }
    engine::Vec3 at() const { return object->transform().position(); }
    // Reads track 0 and gives an empty string when there is no skeleton or nothing plays, so a
    // comparison fails plainly instead of crashing.
    std::string playing() const {
        auto* spine = object->getComponent<engine::WorldSkeleton>();
        auto entry = spine ? spine->state().current(0) : nullptr;
        return entry ? std::string(entry->animationName()) : "";
    }
};

TEST_F(NpcScriptTest, StrollsToItsStartPointThenToAPointNearItEveryFiveSeconds) {
    make();
    EXPECT_EQ(npc->m_walkName, "walk");
    EXPECT_EQ(npc->m_standbyName, "standby");
    // make() adds neither a body nor a collider, so both come from the script itself.
    ASSERT_NE(object->getComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(object->getComponent<engine::Rigidbody2D>()->bodyType(), engine::BodyType::Kinematic);
    ASSERT_NE(object->getComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(object->getComponent<engine::BoxCollider2D>()->isTrigger());

    seconds(4.9f);
    EXPECT_EQ(npc->m_walkTarget, (engine::Vec3{})) << "no stroll before 5 s";
    seconds(0.2f);
    EXPECT_EQ(npc->m_walkTarget, (engine::Vec3{})) << "the first stroll goes to the start point and ends at once";
    // The trader already stands on its first target, so that stroll takes no time. Its only traces
    // are the restarted timer and the switch of isInStarPos.
    EXPECT_LT(npc->m_moveTimer, 0.2f);
    EXPECT_FALSE(npc->isInStarPos) << "the next target is the random one";

    // This brings the clock to about 9.9 s, just short of the second stroll.
    seconds(4.8f);
    EXPECT_EQ(npc->m_walkTarget, (engine::Vec3{}));
    // Steps frame by frame to stop as soon as a target is chosen, so that the walking times below
    // are measured from the start of the walk.
    for (int i = 0; i < 30 && npc->m_walkTarget == engine::Vec3{}; ++i) frames(1);
    const engine::Vec3 target = npc->m_walkTarget;
    ASSERT_NE(target, (engine::Vec3{})) << "5 s after the last stroll";
    // The random point lies up to 0.5 from the start point on each axis, so at most about 0.71
    // away in a straight line.
    EXPECT_LE(std::abs(target.x - 1), 0.5f);
    EXPECT_LE(std::abs(target.y - 2), 0.5f);
    EXPECT_TRUE(npc->isInStarPos);
    const float distance = std::hypot(target.x - 1, target.y - 2);
    // Half a second covers 0.32 units; a target closer than that plus the arrival margin is reached by then.
    if (distance > 0.45f) {
        seconds(0.5f);
        EXPECT_EQ(playing(), "walk");
        EXPECT_NEAR(std::hypot(at().x - 1, at().y - 2), 0.64f * 0.5f, 0.02f) << "0.64 units a second";
    }
    // The time for the whole distance at 0.64 units a second, plus 0.2 s to spare. After the half
    // second above this is more than enough, yet too short for the next stroll to begin.
    seconds(distance / 0.64f + 0.2f);
    EXPECT_NEAR(at().x, target.x, 0.05f);
    EXPECT_NEAR(at().y, target.y, 0.05f);
    EXPECT_EQ(npc->m_walkTarget, (engine::Vec3{}));
    EXPECT_EQ(playing(), "standby");
    // 5.2 s cover the wait and 1.2 s the way back: the longest, 0.71 units, takes about 1.1 s.
    seconds(5.2f + 1.2f);
    EXPECT_NEAR(at().x, 1, 0.05f) << "and back to the start point";
    EXPECT_NEAR(at().y, 2, 0.05f);
}

TEST_F(NpcScriptTest, WithoutWalkOrStandbyAnimationsItStandsStill) {
    make(false);
    // make() asked for walking, so the script itself has switched it off.
    EXPECT_FALSE(npc->m_isCanWalk);
    // Long enough for two waits of 5 s, so the second stroll, the one that would really move it,
    // is covered too.
    seconds(11);
    EXPECT_EQ(at(), (engine::Vec3{1, 2, 0}));
}

TEST_F(NpcScriptTest, ItsLabelShowsTheDescriptionUprightAboveItWhicheverWayItFaces) {
    make();
    engine::GameObject* label = npc->m_nickName.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->name(), "name");
    EXPECT_EQ(label->getComponent<engine::TextMesh>()->text(), "Old Hank, trader");
    object->transform().setRotation(-90);
    // Called directly, with no frame in between, so the result is that of this method alone. The
    // label belongs at 2 + 0.35 = 2.35, whichever way the trader is turned.
    npc->RotateName(label);
    EXPECT_NEAR(label->transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(label->transform().position().y, 2.35f, 1e-4f);
    EXPECT_NEAR(label->transform().rotation(), 0, 1e-4f);
}

// Turning to the player or to a stroll's target runs over 0.2 s after the trader's own step: its label
// stays upright above its head on every frame of the turn.
TEST_F(NpcScriptTest, ItsLabelStaysUprightAboveItWhileItTurns) {
    make();
    auto* player = eng.createObject("role");
    player->setTag("Player");
    // Straight below the trader, which faces up at rotation 0, so it has to make a half turn, the
    // widest there is.
    player->transform().setPosition({1, 0, 0});
    npc->isNeedLookAtRole = true;
    engine::Contact touch;
    touch.other.reset(player);
    npc->onTriggerEnter(touch);
    const engine::Transform& label = npc->m_nickName->transform();
    for (int frame = 0; frame < 20; ++frame) {
        frames(1);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(label.rotation(), 0, 1e-3f);
        EXPECT_NEAR(label.position().x, 1, 1e-4f);
        EXPECT_NEAR(label.position().y, 2.35f, 1e-4f);
    }
    // 180 and -180 are the same direction, and the turn may run either way round.
    EXPECT_NEAR(std::abs(object->transform().rotation()), 180, 0.5f) << "it has turned to the player below it";
}

TEST_F(NpcScriptTest, ThePlayersTouchTurnsItToThePlayerAndPausesTheStroll) {
    make();
    npc->isNeedLookAtRole = true;
    auto* player = eng.createObject("role");
    player->setTag("Player");
    player->transform().setPosition({3, 2, 0});
    engine::Contact touch;
    touch.other.reset(player);
    npc->onTriggerEnter(touch);
    EXPECT_FALSE(npc->isAllowMove);
    // A little longer than the turn of 0.2 s.
    seconds(0.3f);
    EXPECT_NEAR(object->transform().rotation(), -90, 0.5f) << "the player stands to its right";
    // Without the pause, two strolls would fall due in this time.
    seconds(10);
    EXPECT_EQ(at(), (engine::Vec3{1, 2, 0})) << "no stroll while touched";
    EXPECT_EQ(playing(), "standby");
    npc->onTriggerExit(touch);
    EXPECT_TRUE(npc->isAllowMove);
}

TEST_F(NpcScriptTest, SellingLowersTheReportedOfferAndNeverGoesBelowNothing) {
    make();
    // Item 11 is offered twice on purpose, to show which entry a sale draws on; only the axe is
    // marked to be removed when sold out.
    auto wood = offer(9, 20), firstNails = offer(11, 10), lastNails = offer(11, 4), axe = offer(59, 1, true),
         rope = offer(6, 3);
    npc->m_npcMaterias = {wood, firstNails, lastNails, axe, rope};
    // The offers were assigned straight to m_npcMaterias, so the current list has to be brought in
    // line before anything is sold.
    npc->flushNpcMateria();

    // The last entry for the item is the one used: 4 - 3 = 1, while the first keeps its 10.
    npc->buyItem(11, 3);
    EXPECT_EQ(npc->getMateria(11), lastNails) << "sold from the entry getMateria reports";
    EXPECT_FLOAT_EQ(lastNails->m_owned.m_MateriaNum, 1);
    EXPECT_FLOAT_EQ(firstNails->m_owned.m_MateriaNum, 10);

    // 5 asked of a stock of 3 stops at 0 instead of going to -2. Not being marked for removal, the
    // rope stays on offer.
    npc->buyItem(6, 5);
    EXPECT_FLOAT_EQ(rope->m_owned.m_MateriaNum, 0) << "more than the stock leaves 0";
    EXPECT_EQ(npc->getMateria(6), rope) << "stays listed, sold out";

    npc->buyItem(59, 1);
    EXPECT_EQ(npc->getMateria(59), nullptr);
    EXPECT_EQ(npc->m_npcMaterias.size(), 4u) << "a sold-out offer marked to go leaves both lists";
    EXPECT_EQ(npc->m_npcCurMaterias.size(), 4u);

    npc->buyItem(100, 1);
    EXPECT_FLOAT_EQ(wood->m_owned.m_MateriaNum, 20) << "an item not offered changes nothing";
    EXPECT_EQ(npc->m_npcCurMaterias.size(), 4u);
}

}  // namespace
