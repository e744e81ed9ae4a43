// The per-frame cost of the scene: 1,000 objects with a behaviour that has a per-frame step, flat (every
// object a root) and nested (chains of five objects, each with its behaviour), beside a plain loop of
// 1,000 virtual calls doing the same step. The ratios of the engine frames to the plain loop are the
// figures to watch.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

// The plain side's types have external linkage and two overriders, so the compiler cannot see the whole
// hierarchy or guess the one target: the loop makes a real virtual call per object, as the engine does.
namespace plain {
struct Behaviour {
    virtual ~Behaviour() = default;
    virtual void update() = 0;
};
struct Spinner : Behaviour {
    void update() override { angle += 1.0f; }
    float angle = 0;
};
struct Idler : Behaviour {
    void update() override { ++frames; }
    int frames = 0;
};
}  // namespace plain

namespace {

constexpr int kObjects = 1000;
constexpr int kDepth = 5;

class Spinner : public engine::Component {
public:
    void update() override { angle += 1.0f; }
    float angle = 0;
};

void runFrames(benchmark::State& state, engine::Engine& eng) {
    eng.step(1.0f / 60);
    for (auto _ : state) eng.step(1.0f / 60);
}

void BM_SceneFrame1000Behaviours(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    engine::Engine eng;
    for (int i = 0; i < kObjects; ++i) eng.createObject("o")->addComponent<Spinner>();
    runFrames(state, eng);
}
BENCHMARK(BM_SceneFrame1000Behaviours);

void BM_SceneFrame1000BehavioursNested5(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    engine::Engine eng;
    for (int chain = 0; chain < kObjects / kDepth; ++chain) {
        engine::GameObject* parent = nullptr;
        for (int level = 0; level < kDepth; ++level) {
            parent = eng.createObject("o", parent);
            parent->addComponent<Spinner>();
        }
    }
    runFrames(state, eng);
}
BENCHMARK(BM_SceneFrame1000BehavioursNested5);

void BM_Plain1000VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<plain::Behaviour>> list;
    for (int i = 0; i < kObjects; ++i) list.push_back(std::make_unique<plain::Spinner>());
    for (auto _ : state) {
        for (auto& p : list) p->update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Plain1000VirtualCalls);

}  // namespace

BENCHMARK_MAIN();
