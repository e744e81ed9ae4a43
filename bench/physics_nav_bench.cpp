// The cost of one physics step with 200 moving bodies in a walled yard, beside the same world stepped
// with Box2D alone; and of 50 agents choosing a new destination, beside the same 50 paths asked of
// Detour directly. The ratios are the figures to watch: they are what the engine adds.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"

namespace {

constexpr int kBodies = 200;
constexpr float kYard = 30;  // the yard is kYard x kYard, walled by four edges

struct Start {
    engine::Vec2 at, velocity;
};

// The seed is fixed, so each call returns the same list and both physics benchmarks begin with the
// same bodies. The braces fix the order of the draws: x, y, then the two velocity parts. Places
// lie between 1 and 29, which keeps a ball of radius 0.3 clear of the walls at the start.
std::vector<Start> starts() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(1, kYard - 1), speed(-4, 4);
    std::vector<Start> out;
    for (int i = 0; i < kBodies; ++i) out.push_back({{place(rng), place(rng)}, {speed(rng), speed(rng)}});
    return out;
}

// The first corner is repeated at the end to close the yard: five points make four edges.
const engine::Vec2 kCorners[5] = {{0, 0}, {kYard, 0}, {kYard, kYard}, {0, kYard}, {0, 0}};

void BM_EnginePhysicsStep200Bodies(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    engine::Engine eng;
    auto* physics = eng.addSystem(std::make_unique<engine::PhysicsWorld>());
    eng.createObject("yard")->addComponent<engine::EdgeCollider2D>()->m_points.assign(std::begin(kCorners), std::end(kCorners));
    for (const Start& s : starts()) {
        engine::GameObject* o = eng.createObject("ball");
        o->transform().setPosition({s.at.x, s.at.y, 0});
        o->addComponent<engine::Rigidbody2D>()->setVelocity(s.velocity);
        o->addComponent<engine::CircleCollider2D>()->m_radius = 0.3f;
    }
    // One step is taken before timing on this side and on the Box2D side, so both loops measure
    // from the second step on.
    physics->fixedStep(0.02f);
    for (auto _ : state) physics->fixedStep(0.02f);
}
BENCHMARK(BM_EnginePhysicsStep200Bodies);

void BM_Box2DStep200Bodies(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    // A sleeping body drops out of the solver, so without this the step would grow cheaper as
    // balls slow down, and the timed work would no longer be 200 moving bodies.
    world.SetAllowSleeping(false);
    b2BodyDef yardDef;
    b2Body* yard = world.CreateBody(&yardDef);
    // Edge i runs from corner i to corner i + 1, so the last one, i = 3, reads the repeated corner
    // 4.
    for (int i = 0; i < 4; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(kCorners[i].x, kCorners[i].y), b2Vec2(kCorners[i + 1].x, kCorners[i + 1].y));
        yard->CreateFixture(&edge, 0);
    }
    for (const Start& s : starts()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(s.at.x, s.at.y);
        def.linearVelocity.Set(s.velocity.x, s.velocity.y);
        b2Body* b = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        b2FixtureDef f;
        f.shape = &circle;
        f.density = 1;
        f.friction = 0;
        b->CreateFixture(&f);
    }
    // 8 velocity and 3 position iterations; the cost of a step depends on both, so they must be
    // the same here and in the loop.
    world.Step(0.02f, 8, 3);
    for (auto _ : state) world.Step(0.02f, 8, 3);
}
BENCHMARK(BM_Box2DStep200Bodies);

// A 40 x 20 map with a row of pillars and a long wall; goals on open ground on both sides.
constexpr int kAgents = 50;

engine::NavMeshSurface* buildMap(engine::Engine& eng) {
    auto* surface = eng.createObject("map")->addComponent<engine::NavMeshSurface>();
    surface->m_walkable = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    // The wall fills x 19 to 21 from the bottom edge up to y 15, so the only way across is the
    // strip between y 15 and 20.
    surface->m_obstacles = {{{19, 0}, {21, 0}, {21, 15}, {19, 15}}};
    for (int i = 0; i < 6; ++i) {
        // The pillars start at x 4, 10, 16, 22, 28 and 34, three on each side of the wall.
        float x = 4 + 6.0f * static_cast<float>(i);
        surface->m_obstacles.push_back({{x, 16.5f}, {x + 1, 16.5f}, {x + 1, 17.5f}, {x, 17.5f}});
    }
    // Comes last, when the outline and all the obstacles are in place.
    surface->build();
    return surface;
}

// Even entries lie left of the wall and odd ones right of it, all at y below 14, so a path from
// entry 2i to entry 2i + 1 has to climb round the wall's top. Agent 3, for example, goes from
// entry 6 to entry 7. The fixed seed gives both path benchmarks the same pairs.
std::vector<engine::Vec2> goals() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> left(1, 17), right(23, 39), y(1, 14);
    std::vector<engine::Vec2> out;
    for (int i = 0; i < kAgents * 2; ++i) out.push_back({i % 2 ? right(rng) : left(rng), y(rng)});
    return out;
}

void BM_Engine50AgentsReplanning(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    engine::Engine eng;
    buildMap(eng);
    std::vector<engine::Vec2> targets = goals();
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        engine::GameObject* o = eng.createObject("agent");
        o->transform().setPosition({targets[static_cast<size_t>(i * 2)].x, targets[static_cast<size_t>(i * 2)].y, 0});
        agents.push_back(o->addComponent<engine::NavAgent>());
    }
    // No frame is stepped in the loop, so the timing covers the setDestination calls and not the
    // agents' movement.
    for (auto _ : state)
        for (int i = 0; i < kAgents; ++i)
            benchmark::DoNotOptimize(agents[static_cast<size_t>(i)]->setDestination(targets[static_cast<size_t>(i * 2 + 1)]));
}
BENCHMARK(BM_Engine50AgentsReplanning);

void BM_Detour50Paths(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    engine::Engine eng;
    // Taken from a surface built by the same function as the agents' map, so both sides search the
    // same ground.
    dtNavMeshQuery* query = buildMap(eng)->detourQuery();
    std::vector<engine::Vec2> targets = goals();
    dtQueryFilter filter;
    // Half sizes of the box searched for the nearest polygon: 2 each way on the ground, 1 up and
    // down.
    const float extents[3] = {2, 1, 2};
    dtPolyRef polys[512];
    float straight[512 * 3];
    for (auto _ : state)
        for (int i = 0; i < kAgents; ++i) {
            engine::Vec2 a = targets[static_cast<size_t>(i * 2)], b = targets[static_cast<size_t>(i * 2 + 1)];
            // Detour's y axis points up, so the map's y goes into the third coordinate and the
            // height is 0.
            const float from[3] = {a.x, 0, a.y}, to[3] = {b.x, 0, b.y};
            dtPolyRef startRef = 0, endRef = 0;
            float s[3], e[3];
            query->findNearestPoly(from, extents, &filter, &startRef, s);
            query->findNearestPoly(to, extents, &filter, &endRef, e);
            int count = 0, corners = 0;
            // Finds the chain of polygons between the two snapped points; the next call pulls it
            // tight into corner points. Both are capped at 512 entries, the size of the buffers.
            query->findPath(startRef, endRef, s, e, &filter, polys, &count, 512);
            query->findStraightPath(s, e, polys, count, straight, nullptr, nullptr, &corners, 512);
            benchmark::DoNotOptimize(corners);
        }
}
BENCHMARK(BM_Detour50Paths);

}  // namespace
