// The per-frame cost of 1,000 running tweens (endless yoyo moves of 1,000 objects) beside a plain loop
// that moves the same 1,000 objects by hand: per object its own time, the loop and the yoyo turn, the
// ease, and the local position written from its own start to its own end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 1000;

void BM_Frame1000Tweens(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    engine::Engine eng;
    eng.addSystem(std::make_unique<engine::TweenSystem>(eng));
    for (int i = 0; i < kTweens; ++i)
        engine::tween::localMove(*eng.createObject("o"), {10, 5, 0}, 1).loops(-1, engine::LoopType::yoyo);
    eng.step(1.0f / 60);
    for (auto _ : state) eng.step(1.0f / 60);
}
BENCHMARK(BM_Frame1000Tweens);

struct Eased {
    engine::GameObject* object;
    engine::Vec3 from, to;
    double elapsed = 0;
    float duration = 1;
    engine::Ease ease = engine::Ease::outQuad;
};

void BM_Plain1000EasedWrites(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    engine::Engine eng;
    std::vector<Eased> moves;
    for (int i = 0; i < kTweens; ++i) moves.push_back({eng.createObject("o"), {}, {10, 5, 0}});
    benchmark::DoNotOptimize(moves.data());
    for (auto _ : state) {
        for (auto& m : moves) {
            m.elapsed += 1.0f / 60;
            double loops = m.elapsed / m.duration, index = std::floor(loops);
            auto t = static_cast<float>(loops - index);
            if (static_cast<long long>(index) % 2 == 1) t = 1 - t;
            float p = engine::evaluateEase(m.ease, t);
            m.object->transform().setLocalPosition({engine::lerp(m.from.x, m.to.x, p),
                                                    engine::lerp(m.from.y, m.to.y, p),
                                                    engine::lerp(m.from.z, m.to.z, p)});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Plain1000EasedWrites);

// Tearing down 1,000 objects with a tween each, in one frame, and the next frame's step that drops their
// tweens: in proportion to the tweens, not to their square.
void BM_Destroy1000TweenedObjects(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    engine::Engine eng;
    eng.addSystem(std::make_unique<engine::TweenSystem>(eng));
    std::vector<engine::GameObject*> objects;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kTweens; ++i) {
            objects.push_back(eng.createObject("o"));
            engine::tween::localMove(*objects.back(), {10, 5, 0}, 1).loops(-1, engine::LoopType::yoyo);
        }
        eng.step(1.0f / 60);
        state.ResumeTiming();
        for (auto* o : objects) eng.destroy(o);
        eng.step(1.0f / 60);
        eng.step(1.0f / 60);
        objects.clear();
    }
}
BENCHMARK(BM_Destroy1000TweenedObjects);

}  // namespace
