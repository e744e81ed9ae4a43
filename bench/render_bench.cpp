// The cost of a frame of 1,000 world sprites and of 200 UI elements through the engine, beside the same
// drawing done with SDL calls directly, on the offscreen software target. The direct side clears to the
// camera's background colour and draws each text at the size its glyphs were rendered at, as the engine
// does. And vector sprites: a frame of a bag page of 60 item icons once their images are made (what every
// later frame costs), and the making of one icon's image (what a sprite costs the first time it is shown
// at a size).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Systems.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr int kSprites = 1000, kUiElements = 200, kIcons = 60;

struct Scene {
    Engine eng{ASHVALE_ASSET_DIR};
    OffscreenBackend* target;
    SpritePtr sprite = Sprite::solid(32, 32, {0.8f, 0.4f, 0.2f, 1});
    Scene() {
        Options o;
        o.headless = true;
        installSystems(eng, o);
        auto b = std::make_unique<OffscreenBackend>();
        target = b.get();
        eng.system<Renderer>()->setBackend(std::move(b));
        eng.createObject("Main Camera")->addComponent<Camera>();
    }
};

// A texture as the engine's texture cache makes them: in the offscreen target's order of colours (RGBA),
// blended, filtered linearly when stretched.
SDL_Texture* textureOf(SDL_Renderer* sdl, SDL_Surface* surface) {
    SDL_Surface* ordered = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, ordered ? ordered : surface);
    SDL_FreeSurface(ordered);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The screen clear of the direct side, in the camera's background colour.
void clearLikeTheCamera(SDL_Renderer* sdl) {
    Color bg = Camera().m_backgroundColor;
    auto u = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(sdl, u(bg.r), u(bg.g), u(bg.b), u(bg.a));
    SDL_RenderClear(sdl);
}

Vec2 spot(int i, float w, float h) {
    return {static_cast<float>((i * 37) % static_cast<int>(w)), static_cast<float>((i * 53) % static_cast<int>(h))};
}

void EngineSprites(benchmark::State& state) {
    Scene s;
    for (int i = 0; i < kSprites; ++i) {
        auto* r = s.eng.createObject("s")->addComponent<SpriteRenderer>();
        r->setSprite(s.sprite);
        Vec2 p = spot(i, 960, 540);
        r->transform().setPosition({(p.x - 480) / 100, (p.y - 270) / 100, 0});
        r->setSortingOrder(i % 7);
    }
    for (auto _ : state) s.eng.step(1.0f / 60);
}

void DirectSprites(benchmark::State& state) {
    Scene s;
    SDL_Renderer* sdl = s.target->renderer();
    SDL_Texture* tex = textureOf(sdl, s.sprite->surface());
    for (auto _ : state) {
        clearLikeTheCamera(sdl);
        for (int i = 0; i < kSprites; ++i) {
            Vec2 p = spot(i, 960, 540);
            SDL_FRect dst{p.x - 16, 540 - p.y - 16, 32, 32};
            SDL_RenderCopyF(sdl, tex, nullptr, &dst);
        }
        SDL_RenderPresent(sdl);
    }
    SDL_DestroyTexture(tex);
}

void EngineUi(benchmark::State& state) {
    Scene s;
    auto* canvas = s.eng.createObject("Canvas");
    canvas->addComponent<ui::Canvas>();
    for (int i = 0; i < kUiElements; ++i) {
        auto* o = s.eng.createObject("e", canvas);
        auto& r = ui::RectTransform::of(*o);
        r.setSizeDelta({80, 24});
        Vec2 p = spot(i, 880, 500);
        r.setAnchoredPosition({p.x - 440, p.y - 250});
        if (i % 2)
            o->addComponent<ui::Image>()->setSprite(s.sprite);
        else
            o->addComponent<ui::Text>()->setText("Item " + std::to_string(i % 10));
    }
    for (auto _ : state) s.eng.step(1.0f / 60);
}

void DirectUi(benchmark::State& state) {
    Scene s;
    SDL_Renderer* sdl = s.target->renderer();
    SDL_Texture* tex = textureOf(sdl, s.sprite->surface());
    // The texts rendered once in the engine's font at the texts' size, as a cache would keep them, tinted
    // in the texts' colour and drawn at their own pixel size.
    TTF_Font* face = Font::shared().face(ui::Text().fontSize());
    const Color ink = ui::Text().color();
    auto u = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
    struct Label {
        SDL_Texture* texture;
        float width, height;
    };
    std::vector<Label> labels;
    for (int i = 0; i < 10; ++i) {
        SDL_Surface* t =
            TTF_RenderUTF8_Blended(face, ("Item " + std::to_string(i)).c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Texture* lt = textureOf(sdl, t);
        SDL_SetTextureColorMod(lt, u(ink.r), u(ink.g), u(ink.b));
        labels.push_back({lt, static_cast<float>(t->w), static_cast<float>(t->h)});
        SDL_FreeSurface(t);
    }
    for (auto _ : state) {
        clearLikeTheCamera(sdl);
        for (int i = 0; i < kUiElements; ++i) {
            Vec2 p = spot(i, 880, 500);
            // The element's rectangle: 80 x 24 around its pivot; texts start at its top left corner.
            if (i % 2) {
                SDL_FRect dst{p.x, 540 - (p.y + 20) - 12, 80, 24};
                SDL_RenderCopyF(sdl, tex, nullptr, &dst);
            } else {
                const Label& l = labels[static_cast<size_t>(i % 10)];
                SDL_FRect dst{p.x, 540 - (p.y + 20) - 12, l.width, l.height};
                SDL_RenderCopyF(sdl, l.texture, nullptr, &dst);
            }
        }
        SDL_RenderPresent(sdl);
    }
    for (auto& l : labels) SDL_DestroyTexture(l.texture);
    SDL_DestroyTexture(tex);
}

std::vector<SpritePtr> itemIcons(int count) {
    std::vector<SpritePtr> out;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(ASHVALE_ASSET_DIR) / "ui/item")) {
        if (e.path().extension() != ".svg") continue;
        out.push_back(Sprite::load("ui/item/" + e.path().stem().string()));
        if (static_cast<int>(out.size()) == count) break;
    }
    return out;
}

void VectorIconsFrame(benchmark::State& state) {
    Scene s;
    auto* canvas = s.eng.createObject("Canvas");
    canvas->addComponent<ui::Canvas>();
    auto icons = itemIcons(kIcons);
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
    SpritePtr icon = itemIcons(1).front();
    for (auto _ : state) {
        TextureCache cache(s.target->renderer());  // empty: the image is made
        benchmark::DoNotOptimize(cache.sprite(*icon, 1));
    }
}
}  // namespace

BENCHMARK(EngineSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineUi)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectUi)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorIconsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorIconAtANewSize)->Unit(benchmark::kMicrosecond);
