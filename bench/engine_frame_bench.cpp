// The per-frame cost of the scene: 1,000 objects with a behaviour that has a per-frame step, beside a
// plain loop of 1,000 virtual calls. The ratio of the two is the figure to watch.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace {

class Spinner : public engine::Component {
public:
    void update() override { angle += 1.0f; }
    float angle = 0;
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};
struct PlainSpinner final : PlainBase {
    void update() override { angle += 1.0f; }
    float angle = 0;
};

void BM_SceneFrame1000Behaviours(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    engine::Engine eng;
    for (int i = 0; i < 1000; ++i) eng.createObject("o")->addComponent<Spinner>();
    eng.step(1.0f / 60);
    for (auto _ : state) eng.step(1.0f / 60);
}
BENCHMARK(BM_SceneFrame1000Behaviours);

void BM_Plain1000VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> list;
    for (int i = 0; i < 1000; ++i) list.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& p : list) p->update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Plain1000VirtualCalls);

}  // namespace

BENCHMARK_MAIN();
