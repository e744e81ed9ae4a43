// The per-frame cost of 1,000 running tweens (endless yoyo moves of 1,000 objects) beside a plain loop
// that eases and writes the same 1,000 positions by hand.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_Frame1000Tweens(benchmark::State& state) {
    engine::log::setConsoleEnabled(false);
    engine::Engine eng;
    eng.addSystem(std::make_unique<engine::TweenSystem>(eng));
    for (int i = 0; i < 1000; ++i)
        engine::tween::localMove(*eng.createObject("o"), {10, 5, 0}, 1).loops(-1, engine::LoopType::yoyo);
    eng.step(1.0f / 60);
    for (auto _ : state) eng.step(1.0f / 60);
}
BENCHMARK(BM_Frame1000Tweens);

void BM_Plain1000EasedWrites(benchmark::State& state) {
    std::vector<engine::Vec3> positions(1000);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        float p = engine::evaluateEase(engine::Ease::outQuad, t - static_cast<float>(static_cast<int>(t)));
        for (auto& v : positions) v = {10 * p, 5 * p, 0};
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Plain1000EasedWrites);

}  // namespace
