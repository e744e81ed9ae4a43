/*
 * Tests the script base class: delayed callbacks, turning towards a target and moving, and the
 * link to the map's script. A recording script notes which callbacks ran and in what order, and
 * the delay tests advance the engine in fixed steps of 0.1 s so that sums can be followed by hand.
 * The turning and moving tests read the transform and the body's velocity, letting time run where
 * a tween does the turning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/BaseScript.h"
#include "support/EngineTest.h"

namespace {

using kro::BaseScript;
using kro::TimeCounter;

// Writes a word for each callback it receives, so the tests can compare both which ones ran and
// their order.
class Actor : public BaseScript {
  public:
    std::vector<std::string> calls;
    std::shared_ptr<TimeCounter> other;

    void a() { calls.push_back("a"); }
    void b() { calls.push_back("b"); }
    void c() { calls.push_back("c"); }
    void param(const std::any& p) { calls.push_back("param:" + std::any_cast<std::string>(p)); }
    void chain() {
        calls.push_back("chain");
        // Asks for a new delay from within a callback, while the list of counters is being worked
        // through.
        CallBackDelay(0, {this, &Actor::b});
    }
    void takeOutOther() {
        calls.push_back("takeOut");
        // Takes out whichever counter is set at the moment the callback runs, which a test may
        // change between two callbacks.
        removeTimeCounter(other);
    }
};

class BaseScriptTest : public testing_support::EngineTest {
  protected:
    Actor* actor = eng.createObject("actor")->addComponent<Actor>();
    static constexpr float kDt = 0.1f;
    void step(int n = 1) { frames(n, kDt); }
};

// With steps of 0.1 s, a delay of 0.25 s is reached at the third step, when the sum is 0.3. A
// delay of 0 does not run inside the call but on the next step.
TEST_F(BaseScriptTest, ADelayRunsOnTheStepThatReachesItAndLeavesTheList) {
    step();  // nothing asked for yet: the step does nothing
    EXPECT_TRUE(actor->mTimeCounter.empty());

    actor->CallBackDelay(0.25f, {actor, &Actor::a});
    actor->CallBackDelayWithParam(0, {actor, &Actor::param}, std::string("p"));
    step();
    EXPECT_EQ(actor->calls, (std::vector<std::string>{"param:p"}));
    EXPECT_EQ(actor->mTimeCounter.size(), 1u);
    step();
    EXPECT_EQ(actor->calls.size(), 1u);  // 0.2 s summed
    step();
    EXPECT_EQ(actor->calls, (std::vector<std::string>{"param:p", "a"}));
    EXPECT_TRUE(actor->mTimeCounter.empty());
    EXPECT_TRUE(actor->mUnsedTimeCunter.empty());
}

TEST_F(BaseScriptTest, DelaysEndingTogetherRunInOrderAndANewOneJoinsThePass) {
    actor->CallBackDelay(0.1f, {actor, &Actor::a});
    actor->CallBackDelay(0, {actor, &Actor::chain});
    actor->CallBackDelay(0.05f, {actor, &Actor::c});
    step();
    // All three are due within one step of 0.1 s and run in the order they were asked for, not by
    // length. The one added by the chained call joins the end of the list and still runs in this
    // step.
    EXPECT_EQ(actor->calls, (std::vector<std::string>{"a", "chain", "c", "b"}));
    EXPECT_TRUE(actor->mTimeCounter.empty());
}

TEST_F(BaseScriptTest, TakingOutACounterDuringThePassSkipsNoOther) {
    // The first ends and takes out itself; the second ends and takes out the third, not stepped yet.
    auto first = actor->CallBackDelay(0, {actor, &Actor::takeOutOther});
    // Shared with the counter itself, so that the first callback takes out the very counter that
    // is ending.
    actor->other = first;
    actor->CallBackDelay(0, {actor, &Actor::takeOutOther});
    auto third = actor->CallBackDelay(0, {actor, &Actor::c});
    actor->CallBackDelay(0, {actor, &Actor::a});
    // The second callback reads `other` after the first one ran: point it at the third.
    first->mFinishCallBack += [&] { actor->other = third; };
    step();
    // The third never runs, while the fourth still does: removals during the pass shift nobody out
    // of their turn.
    EXPECT_EQ(actor->calls, (std::vector<std::string>{"takeOut", "takeOut", "a"}));
    EXPECT_TRUE(actor->mTimeCounter.empty());

    // Outside a step the same holds: the counter taken out would have been due within the three
    // steps below, and clearing the list drops the long one too.
    auto early = actor->CallBackDelay(0.1f, {actor, &Actor::b});
    actor->removeTimeCounter(early);
    actor->CallBackDelay(5, {actor, &Actor::b});
    actor->clearTimeCount();
    step(3);
    EXPECT_EQ(actor->calls.size(), 3u);
    EXPECT_TRUE(actor->mTimeCounter.empty());
}

// Equal as turns: -180 and 180 face the same way. A macro, so a failure names the line of the check.
#define expectFacing(rotation, angle) EXPECT_NEAR(std::remainder((rotation) - (angle), 360.0f), 0, 1e-3)

// A target point and the turn expected for it in degrees: 0 faces up, negative turns clockwise, so
// facing right is -90.
struct Facing {
    engine::Vec2 target;
    float angle;
};

TEST_F(BaseScriptTest, LookAtTurnsTheYAxisTowardsTheTarget) {
    actor->transform().setPosition({2, 3, 0});
    // Seen from (2, 3), the point (4, 3) lies to the right and gives -90. The last case, down and
    // to the left, gives -225 and not 135: the angle is the direction's own, -135, less 90, and is
    // not brought into a fixed range.
    for (auto [target, angle] : {Facing{{2, 5}, 0}, Facing{{4, 3}, -90}, Facing{{2, 1}, -180},
                                 Facing{{0, 3}, 90}, Facing{{3, 4}, -45}, Facing{{1, 2}, -225}}) {
        actor->LookAt(target, 0);
        EXPECT_NEAR(actor->transform().rotation(), angle, 1e-3) << target.x << "," << target.y;
    }
    actor->LookAt({2, 3}, 0);  // its own place: no direction, no turn
    EXPECT_NEAR(actor->transform().rotation(), -225, 1e-3);
}

TEST_F(BaseScriptTest, LookAtWithTimeTurnsByATween) {
    actor->LookAt({1, 0}, 0.5f);
    EXPECT_TRUE(engine::tween::isTweening(actor->gameObject()));
    // With a time given, the call itself turns nothing; the rotation changes only as the tween
    // runs.
    EXPECT_EQ(actor->transform().rotation(), 0);
    seconds(0.6f);
    expectFacing(actor->transform().rotation(), -90);

    actor->LookAtDir({0, -1}, 0.2f);
    seconds(0.3f);
    // Compared as a facing, since a turn of half a circle may end at 180 or at -180.
    expectFacing(actor->transform().rotation(), -180);
}

TEST_F(BaseScriptTest, MoveToAPointFinishesOtherTweensAndTurnsInAFifthOfASecond) {
    engine::tween::moveY(actor->gameObject(), 4, 10);
    // From (0, 0) the target lies to the right, hence -90 at the end. Taken after the jump to (0,
    // 4), the direction would give about -129.
    actor->MoveTo(engine::Vec2{5, 0}, 2);  // the direction is taken before the move jumps to its end
    EXPECT_NEAR(actor->transform().position().y, 4, 1e-4);
    // Halfway through the 0.2 s the turn must still be under way; 0.15 s more takes it past the
    // end.
    seconds(0.1f);
    EXPECT_GT(actor->transform().rotation(), -90 + 1e-3);
    seconds(0.15f);
    expectFacing(actor->transform().rotation(), -90);
}

// A body type and an angle to move at, with the velocity expected for a speed of 2.
struct Move {
    engine::BodyType body;
    float angle;
    engine::Vec2 velocity;
};

TEST_F(BaseScriptTest, MoveToSetsTheBodysVelocityUnlessItIsStatic) {
    auto* body = actor->gameObject().addComponent<engine::Rigidbody2D>();
    for (auto [type, angle, velocity] :
         {Move{engine::BodyType::Dynamic, 0, {0, 2}}, Move{engine::BodyType::Kinematic, -90, {2, 0}},
          Move{engine::BodyType::Dynamic, 90, {-2, 0}}, Move{engine::BodyType::Static, 180, {0, 0}}}) {
        body->setBodyType(type);
        actor->MoveTo(angle, 2);
        // Given an angle, the turn is immediate, and a static body turns as well although its
        // velocity stays zero.
        EXPECT_EQ(actor->transform().rotation(), angle);
        EXPECT_NEAR(body->velocity().x, velocity.x, 1e-4) << angle;
        EXPECT_NEAR(body->velocity().y, velocity.y, 1e-4) << angle;
    }

    body->setBodyType(engine::BodyType::Dynamic);
    actor->transform().setPosition({1, 1, 0});
    actor->MoveTo(engine::Vec2{1, -2}, 3);  // straight below
    EXPECT_NEAR(body->velocity().x, 0, 1e-4);
    EXPECT_NEAR(body->velocity().y, -3, 1e-4);
    seconds(0.25f);
    expectFacing(actor->transform().rotation(), -180);
    // A target at the actor's own place has no direction, so the velocity left from the move
    // before has to be cleared.
    actor->MoveTo(actor->transform().position().xy(), 3);  // there already: it stops, facing as it was
    EXPECT_EQ(body->velocity(), (engine::Vec2{0, 0}));
    expectFacing(actor->transform().rotation(), -180);

    body->setBodyType(engine::BodyType::Static);
    actor->MoveTo(actor->transform().position().xy() + engine::Vec2{4, 0}, 3);  // a static body only turns
    seconds(0.25f);
    expectFacing(actor->transform().rotation(), -90);
}

TEST_F(BaseScriptTest, TheMapLinkIsTheMapRootFoundOnEnableOrSent) {
    auto* mapObject = eng.createObject("Map");
    auto* map = mapObject->addComponent(std::make_unique<engine::Component>(), 0, "MapScript");
    // This actor is created after the map, so it finds the link as soon as it is enabled, with no
    // frame in between.
    auto* other = eng.createObject("other")->addComponent<Actor>();
    EXPECT_EQ(other->m_mapLogic.get(), map);
    EXPECT_EQ(actor->m_mapLogic.get(), nullptr);  // enabled before the map existed
    // The message carries the map's object, and the receiver takes the script component from it.
    actor->gameObject().sendMessage("setMapScript", engine::Ref<engine::GameObject>(mapObject));
    EXPECT_EQ(actor->m_mapLogic.get(), map);
}

}  // namespace
