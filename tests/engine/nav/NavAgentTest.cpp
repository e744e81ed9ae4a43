/*
 * Drives a walking agent over a small obstacle map and checks where it goes and what its arrival
 * callback is told. A test places an agent, gives it a goal, runs the engine for some frames or
 * seconds, then reads the position and the flags gathered in the fixture. The callback carries the
 * outcome: true on arrival, false for a goal that has no way to it, and silence when the walk is
 * stopped, replaced or warped. The last test needs no map: it gives a surface absurd sizes and
 * expects a logged refusal.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The map: ground 20 x 10; a wall at x 9..11 from the bottom up to y 7; a closed pen at 14..18 x 5..9.
class NavAgents : public testing_support::EngineTest {
protected:
    GameObject* map = nullptr;
    std::vector<bool> told;

    void SetUp() override {
        map = eng.instantiate("Prefabs/nav/ObstacleMap");
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->getComponent<NavMeshSurface>()->built());
    }
    // The speed is set before the first frame runs, so the agent starts with it. Depth 2 is an
    // arbitrary non-zero value that lets a test see whether walking disturbs z.
    NavAgent* agent(Vec2 at, float speed = 4) {
        GameObject* o = eng.createObject("walker");
        o->transform().setPosition({at.x, at.y, 2});
        auto* a = o->addComponent<NavAgent>();
        a->m_maxSpeed = speed;
        frames(1);  // started
        return a;
    }
    // Appends instead of overwriting, so a callback that fires twice shows up as a second entry.
    NavAgent::ArrivalCallback record() {
        return [this](bool reached) { told.push_back(reached); };
    }
    static Vec2 at(NavAgent* a) { return a->transform().position().xy(); }
};

// No frame runs between setDestination and the position checks, so the correction must happen
// inside the call. The first agent stands one unit below the ground's edge at y 0; the second is
// on the ground but closer to the edge than an agent's clearance, and must not be moved.
TEST_F(NavAgents, AnAgentPushedOffTheGroundIsPutBackOnItsNearestPointWhenItSetsOut) {
    NavAgent* pushed = agent({5, -1});
    ASSERT_TRUE(pushed->setDestination({5, 5}, record()));
    EXPECT_NEAR(at(pushed).x, 5, 0.05f);
    EXPECT_GE(at(pushed).y, 0) << "back on the ground at once";
    EXPECT_LT(at(pushed).y, 0.6f) << "at its nearest point";
    NavAgent* brushing = agent({3, 0.05f});
    ASSERT_TRUE(brushing->setDestination({3, 5}, record()));
    EXPECT_FLOAT_EQ(at(brushing).y, 0.05f) << "within the edge's clearance it walks from where it stands";
    seconds(3);
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
}

TEST_F(NavAgents, WalksAroundTheWallToItsGoalAndIsToldTrue) {
    NavAgent* a = agent({5, 2});
    ASSERT_TRUE(a->setDestination({15, 2}, record()));
    EXPECT_TRUE(a->hasPath());
    float highest = 0;
    // The frame limit makes a walk that never arrives fail at the check below instead of looping
    // forever. Testing the position on each frame also catches a corner cut on the way.
    for (int i = 0; i < 600 && told.empty(); ++i) {
        frames(1);
        Vec2 p = at(a);
        highest = std::max(highest, p.y);
        ASSERT_FALSE(p.x > 8.95f && p.x < 11.05f && p.y < 7.05f) << "went through the wall at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(told, (std::vector<bool>{true}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_GT(highest, 7.2f);  // over the top of the wall, clear of it
    EXPECT_NEAR(at(a).x, 15, 1e-3f);
    EXPECT_NEAR(at(a).y, 2, 1e-3f);
    EXPECT_FLOAT_EQ(a->transform().position().z, 2);
    // the walk took about the length of the way at the agent's speed: no teleport
    EXPECT_GT(eng.time().time, (2 * std::sqrt(4.0 * 4.0 + 5.3 * 5.3)) / 4 - 0.2);
}

TEST_F(NavAgents, GoalWithinTheClearanceOfAnObstacleIsReachedBesideIt) {
    NavAgent* a = agent({5, 3});
    ASSERT_TRUE(a->setDestination({8.9f, 3}, record()));
    seconds(2);
    EXPECT_EQ(told, (std::vector<bool>{true}));
    // The goal lies 0.1 from the wall's face at x 9, too close to stand on. The agent ends about
    // 0.3 from the face, and that still counts as reached.
    EXPECT_NEAR(at(a).x, 8.7f, 0.12f);
}

struct Unreachable {
    const char* name;
    Vec2 goal;
};
void PrintTo(const Unreachable& c, std::ostream* os) { *os << c.name; }

class UnreachableGoal : public NavAgents, public testing::WithParamInterface<Unreachable> {};

TEST_P(UnreachableGoal, TellsFalseOnTheNextFrameAndStaysPut) {
    NavAgent* a = agent({5, 2});
    EXPECT_FALSE(a->setDestination(GetParam().goal, record()));
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(told.empty());  // never inside the call
    frames(1);
    EXPECT_EQ(told, (std::vector<bool>{false}));
    // More frames show that the refusal is told once and not repeated.
    frames(30);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(at(a), (Vec2{5, 2}));
}

INSTANTIATE_TEST_SUITE_P(, UnreachableGoal,
                         testing::Values(Unreachable{"InsideTheClosedPen", {16, 7}},
                                         Unreachable{"OutsideTheMap", {30, 5}}, Unreachable{"InsideTheWall", {10, 3}}),
                         testing_support::caseName);

TEST_F(NavAgents, StopDropsTheCallbackAndStaysWhereItIs) {
    NavAgent* a = agent({1, 1});
    ASSERT_TRUE(a->setDestination({7, 1}, record()));
    frames(20);
    a->stop();
    Vec2 stopped = at(a);
    EXPECT_FALSE(a->hasPath());
    EXPECT_GT(stopped.x, 1.5f);
    // Six units at speed 4 take 1.5 s, so a walk that had gone on would have arrived by now.
    seconds(3);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(at(a), stopped);

    // an unreachable goal stopped before its frame is not told either
    a->setDestination({30, 30}, record());
    a->stop();
    frames(2);
    EXPECT_TRUE(told.empty());
}

// The sum tells the outcomes apart: the first arrival adds 1, the second adds 10 if reached or 100
// if not, so 11 means both came once and succeeded. The new walk is set while the old one is still
// reporting, and must survive the end of that report.
TEST_F(NavAgents, NewDestinationReplacesTheWalkAndMayBeSetFromTheCallback) {
    NavAgent* a = agent({1, 1});
    int arrivals = 0;
    a->setDestination({7, 7}, [&](bool) { told.push_back(true); });  // replaced: never told
    ASSERT_TRUE(a->setDestination({3, 1}, [&](bool reached) {
        ++arrivals;
        EXPECT_TRUE(reached);
        EXPECT_TRUE(a->setDestination({3, 4}, [&](bool again) { arrivals += again ? 10 : 100; }));
    }));
    seconds(3);
    EXPECT_EQ(arrivals, 11);
    EXPECT_TRUE(told.empty());
    EXPECT_NEAR(at(a).y, 4, 1e-3f);
}

TEST_F(NavAgents, SlowsDownWithinTheSlowingDistanceAndStillArrives) {
    NavAgent* a = agent({1, 1}, 3);
    a->m_slowingDistance = 2;
    ASSERT_TRUE(a->setDestination({7, 1}, record()));
    seconds(1);  // 3 units out: full speed
    EXPECT_NEAR(at(a).x, 4, 0.06f);
    float before = at(a).x;
    seconds(1);  // inside the last 2 units
    // At full speed this second would cover 3 units, from x 4 right up to the goal at 7.
    EXPECT_LT(at(a).x - before, 2.5f);
    seconds(4);
    EXPECT_EQ(told, (std::vector<bool>{true}));
    EXPECT_NEAR(at(a).x, 7, 1e-3f);
}

TEST_F(NavAgents, WarpMovesAtOnceAndStops) {
    NavAgent* a = agent({1, 1});
    a->setDestination({7, 1}, record());
    a->warp({15, 2});
    EXPECT_EQ(at(a), (Vec2{15, 2}));
    EXPECT_FALSE(a->hasPath());
    seconds(1);
    EXPECT_TRUE(told.empty());
    // from the new place it finds its way on the same ground
    EXPECT_TRUE(a->setDestination({15, 4}, record()));
}

// A surface whose outline, cell size or agent radius comes to more cells than a map ever has is refused
// with a line, never allocated (a template may hold any such numbers).
class NavSurfaceSizes : public testing_support::EngineTest {};

TEST_F(NavSurfaceSizes, TooManyCellsAreRefusedBeforeAnythingIsMade) {
    // Each row breaks one number only. In the last, 40 x 20 at 0.1 is a modest 400 x 200 cells, so
    // the radius alone is at fault. In the first, the width comes to about 1e32 cells, more than a
    // 64-bit integer holds, so the limit has to be checked before the count becomes an integer.
    const struct {
        const char* name;
        std::vector<Vec2> walkable;
        float cellSize, agentRadius;
    } cases[] = {
        {"a point far away", {{5, 0}, {20, 0}, {20, 10}, {1e31f, 10}}, 0.1f, 0.3f},
        {"cells far too fine", {{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 1e-6f, 0.3f},
        {"an agent as wide as the world", {{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 0.1f, 1e30f},
    };
    for (const auto& c : cases) {
        log::Capture cap;
        GameObject* o = eng.createObject(c.name);
        // Kept inactive while the fields are filled in, so that the surface first builds with the
        // case's numbers when it is switched on.
        o->setActive(false);
        auto* surface = o->addComponent<NavMeshSurface>();
        surface->m_walkable = c.walkable;
        surface->m_cellSize = c.cellSize;
        surface->m_agentRadius = c.agentRadius;
        o->setActive(true);
        EXPECT_FALSE(surface->built()) << c.name;
        EXPECT_TRUE(cap.has(log::Level::error, {"too many cells"})) << c.name;
    }
}

}  // namespace
