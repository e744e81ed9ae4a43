// Skeleton data: parsed, and when valid every animation played on a skeleton for a few steps.
#include "FuzzGame.h"
#include "FuzzTarget.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

// Bytes that don't parse end the run early. A parsed skeleton goes onto a fresh object in the
// shared engine, and its animations then play one after another.
void run(std::span<const uint8_t> bytes) {
    auto data = engine::SkeletonData::parse(fuzz::text(bytes), "anim/fuzz");
    if (!data) return;
    auto& eng = fuzz::FuzzGame::engine();
    engine::GameObject* o = eng.createObject("skeleton");
    auto* skeleton = o->addComponent<engine::WorldSkeleton>();
    skeleton->setSkeletonData(data);
    for (const auto& animation : data->animations()) {
        skeleton->state().setAnimation(0, animation.name, true);
        // Each looping animation is stepped three times by 0.4 s, 1.2 s in all, before the next
        // replaces it on track 0.
        for (int i = 0; i < 3; ++i) eng.step(0.4f);
    }
    // The engine is reused for the next input, so this object must not stay behind.
    eng.destroy(o);
    eng.step(1.0f / 60);
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    skeleton, (std::vector<std::string>{"assets/anim", "tests/data/anim"}), [] { fuzz::FuzzGame::engine(); }, run);
