// Vector sprites on the offscreen software target: a frame of a bag page of 60 item icons once their
// images are made (what every later frame costs), and the making of one icon's image at a new size (what
// a sprite costs the first time it is shown at a size).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Systems.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
constexpr int kIcons = 60;

struct Scene {
    Engine eng{ASHVALE_ASSET_DIR};
    OffscreenBackend* target;
    Scene() {
        Options o;
        o.headless = true;
        installSystems(eng, o);
        auto b = std::make_unique<OffscreenBackend>();
        target = b.get();
        eng.system<Renderer>()->setBackend(std::move(b));
    }
    std::vector<SpritePtr> icons(int count) {
        std::vector<SpritePtr> out;
        for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(ASHVALE_ASSET_DIR) / "ui/item")) {
            if (e.path().extension() != ".svg") continue;
            out.push_back(Sprite::load("ui/item/" + e.path().stem().string()));
            if (static_cast<int>(out.size()) == count) break;
        }
        return out;
    }
};

void VectorIconsFrame(benchmark::State& state) {
    Scene s;
    auto* canvas = s.eng.createObject("Canvas");
    canvas->addComponent<ui::Canvas>();
    auto icons = s.icons(kIcons);
    for (size_t i = 0; i < icons.size(); ++i) {
        auto* o = s.eng.createObject("icon", canvas);
        auto& r = ui::RectTransform::of(*o);
        r.setSizeDelta({64, 64});
        r.setAnchoredPosition({static_cast<float>(i % 10) * 80 - 360, static_cast<float>(i / 10) * 80 - 200});
        o->addComponent<ui::Image>()->setSprite(icons[i]);
    }
    s.eng.step(1.0f / 60);  // the images are made here
    for (auto _ : state) s.eng.step(1.0f / 60);
}

void VectorIconAtANewSize(benchmark::State& state) {
    Scene s;
    SpritePtr icon = s.icons(1).front();
    for (auto _ : state) {
        TextureCache cache(s.target->renderer());  // empty: the image is made
        benchmark::DoNotOptimize(cache.sprite(*icon, 1));
    }
}
}  // namespace

BENCHMARK(VectorIconsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(VectorIconAtANewSize)->Unit(benchmark::kMicrosecond);
