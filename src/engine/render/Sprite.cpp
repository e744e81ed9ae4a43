#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"
#include "engine/resources/FieldReaders.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
Color colourOfPath(std::string_view path) {
    size_t h = std::hash<std::string_view>{}(path);
    auto channel = [&](int shift) { return 0.35f + 0.5f * static_cast<float>((h >> shift) & 0xff) / 255.0f; };
    return {channel(0), channel(8), channel(16), 1};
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
        if (auto meta = res.locate(path, {".sprite.json"})) {
            Settings settings{s->border_, s->pivot_, s->pixelsPerUnit_};
            std::string error;
            if (auto text = files::readText(*meta); !text)
                log::error("{}: the sprite settings could not be read", meta->string());
            else if (!readSettings(*text, settings, error))
                log::error("{}: the sprite settings are damaged and were not used: {}", meta->string(), error);
            s->border_ = settings.border;
            s->pivot_ = settings.pivot;
            s->pixelsPerUnit_ = settings.pixelsPerUnit;
        }
        return s;
    });
}

bool Sprite::readSettings(std::string_view json, Settings& out, std::string& error) {
    try {
        const auto j = JsonText::parse(json);
        if (!j.is_object()) throw JsonText::Error("not a JSON object");
        Settings read = out;
        if (auto b = j.find("border"); b != j.end()) {
            if (!b->is_array() || b->size() != 4) throw JsonText::Error("\"border\" is not four numbers");
            std::array<int, 4> sides{};
            for (size_t i = 0; i < sides.size(); ++i) {
                auto n = JsonText::int32((*b)[i]);
                if (!n || *n < 0) throw JsonText::Error("\"border\" holds a side that is no whole number of 0 or more");
                sides[i] = *n;
            }
            read.border = {sides[0], sides[1], sides[2], sides[3]};
        }
        if (auto p = j.find("pivot"); p != j.end()) {
            std::optional<float> x, y;
            if (p->is_array() && p->size() == 2) x = JsonText::float32((*p)[0]), y = JsonText::float32((*p)[1]);
            if (!x || !y) throw JsonText::Error("\"pivot\" is not two numbers");
            read.pivot = {*x, *y};
        }
        if (auto ppu = j.find("pixelsPerUnit"); ppu != j.end()) {
            auto n = JsonText::float32(*ppu);
            if (!n || *n <= 0) throw JsonText::Error("\"pixelsPerUnit\" is not a number above 0");
            read.pixelsPerUnit = *n;
        }
        out = read;
        return true;
    } catch (const JsonText::Error& e) {
        error = e.what();
        return false;
    }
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
