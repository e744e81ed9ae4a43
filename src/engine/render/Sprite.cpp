#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/FieldReaders.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
Color colourOfPath(std::string_view path) {
    size_t h = std::hash<std::string_view>{}(path);
    auto channel = [&](int shift) { return 0.35f + 0.5f * static_cast<float>((h >> shift) & 0xff) / 255.0f; };
    return {channel(0), channel(8), channel(16), 1};
}

void readMeta(const std::filesystem::path& file, Border& border, Vec2& pivot, float& ppu) {
    try {
        std::ifstream in(file);
        auto j = nlohmann::json::parse(in);
        if (j.contains("border")) {
            auto& b = j["border"];
            border = {b.at(0).get<int>(), b.at(1).get<int>(), b.at(2).get<int>(), b.at(3).get<int>()};
        }
        if (j.contains("pivot")) pivot = {j["pivot"].at(0).get<float>(), j["pivot"].at(1).get<float>()};
        if (j.contains("pixelsPerUnit")) ppu = j["pixelsPerUnit"].get<float>();
    } catch (const nlohmann::json::exception& e) {
        log::error("{}: the sprite settings could not be read: {}", file.string(), e.what());
    }
}
}  // namespace

Sprite::~Sprite() {
    if (surface_) SDL_FreeSurface(surface_);
}

SpritePtr Sprite::load(std::string_view path) {
    Resources& res = Resources::current();
    return res.cached<const Sprite>(path, [&]() -> std::shared_ptr<const Sprite> {
        std::shared_ptr<Sprite> s(new Sprite);
        s->path_ = std::string(path);
        s->placeholder_ = colourOfPath(path);
        if (auto file = res.locate(path, {".png", ".jpg"})) {
            if (SDL_Surface* loaded = IMG_Load(file->string().c_str())) {
                s->surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(loaded);
            }
            if (!s->surface_) log::error("the image {} could not be read: {}", file->string(), IMG_GetError());
        } else {
            log::info("sprite '{}' has no image; a placeholder is drawn", s->path_);
        }
        if (s->surface_) {
            s->width_ = s->surface_->w;
            s->height_ = s->surface_->h;
        }
        if (auto meta = res.locate(path, {".sprite.json"})) readMeta(*meta, s->border_, s->pivot_, s->pixelsPerUnit_);
        return s;
    });
}

SpritePtr Sprite::solid(int width, int height, Color color, Border border) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(color.r * 255 + 0.5f);
        px[i + 1] = static_cast<uint8_t>(color.g * 255 + 0.5f);
        px[i + 2] = static_cast<uint8_t>(color.b * 255 + 0.5f);
        px[i + 3] = static_cast<uint8_t>(color.a * 255 + 0.5f);
    }
    return fromPixels(width, height, px.data(), border);
}

SpritePtr Sprite::fromPixels(int width, int height, const uint8_t* rgba, Border border) {
    std::shared_ptr<Sprite> s(new Sprite);
    s->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s->surface_)
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(s->surface_->pixels) + y * s->surface_->pitch,
                        rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4, static_cast<size_t>(width) * 4);
    s->width_ = width;
    s->height_ = height;
    s->border_ = border;
    return s;
}

void readField(const nlohmann::json& v, SpritePtr& out, FieldContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_string()) ctx.fail("expected a sprite path");
    if (!ctx.dryRun) out = Sprite::load(v.get<std::string>());
}

}  // namespace engine
