/*
 * Makes sprites from image files, plain colours or raw pixels. Loading decodes a raster image at
 * once into an RGBA32 surface, while an SVG stays as text and is drawn at whatever size is asked
 * for, with the art cache tried before the drawing itself. An image that is missing or does not
 * decode still yields a sprite, one with a colour derived from its path. Border, pivot and scale
 * are then read from a settings file beside the image, if there is one.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"
#include "engine/render/VectorArtCache.h"
#include "engine/resources/FieldReaders.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// Each channel takes its own byte of the hash and maps it to 0.35..0.85, so no placeholder is near
// black or white: byte 0 gives 0.35, byte 255 gives 0.85. Within one run a path keeps its colour.
Color colourOfPath(std::string_view path) {
    size_t h = std::hash<std::string_view>{}(path);
    auto channel = [&](int shift) { return 0.35f + 0.5f * static_cast<float>((h >> shift) & 0xff) / 255.0f; };
    return {channel(0), channel(8), channel(16), 1};
}

// A size attribute of an SVG root element in pixels ("64" or "64px"); 0 when missing or in other units.
int svgAttribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;  // "stroke-width"
        size_t i = at + name.size();
        auto skipSpaces = [&] {
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        };
        skipSpaces();
        // A longer name that merely starts the same, such as "widths", has no '=' here, so the
        // search goes on. Past the '=' the attribute is taken as found, and a malformed value ends
        // in 0.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        skipSpaces();
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return 0;
        size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return 0;
        std::string_view value = tag.substr(i + 1, end - i - 1);
        double v = 0;
        auto [rest, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        std::string_view unit(rest, static_cast<size_t>(value.data() + value.size() - rest));
        // What the number leaves over is the unit: "64px" leaves "px" and passes, "50%" leaves "%"
        // and gives 0. Writing !(v > 0) also turns away NaN, which from_chars can parse.
        if (ec != std::errc() || (!unit.empty() && unit != "px") || !(v > 0) || v > Sprite::kMaxSvgSide) return 0;
        // Rounded up so that a fraction of a pixel still gets its room: 63.2 becomes 64, and 0.4
        // becomes 1 rather than the 0 that means missing.
        return static_cast<int>(std::ceil(v));
    }
    return 0;
}

// The text of an SVG file and its size in pixels; nullopt (and a log line) when it is too big, has no
// root element with a width and a height in pixels, or does not draw.
struct SvgFile {
    std::string text;
    int width = 0, height = 0;
};
// Checks the size limit before reading, so an oversized file is not brought into memory. Only the
// root tag is examined here; whether the drawing parses is found out by load.
std::optional<SvgFile> readSvg(const std::filesystem::path& file) {
    std::error_code ec;
    auto bytes = std::filesystem::file_size(file, ec);
    if (ec || bytes > Sprite::kMaxSvgBytes) {
        log::error("the image {} could not be read: larger than {} bytes", file.string(), Sprite::kMaxSvgBytes);
        return std::nullopt;
    }
    auto text = files::readText(file);
    if (!text) return std::nullopt;
    SvgFile svg{std::move(*text)};
    size_t root = svg.text.find("<svg");
    // A missing "<svg" carries npos through to the next test, leaving both sizes 0 and so ending
    // in the error below. Stopping at the '>' keeps the width of a child element from being taken
    // for the root's.
    size_t close = root == std::string::npos ? root : svg.text.find('>', root);
    if (close != std::string::npos) {
        std::string_view tag = std::string_view(svg.text).substr(root, close - root);
        svg.width = svgAttribute(tag, "width");
        svg.height = svgAttribute(tag, "height");
    }
    if (svg.width == 0 || svg.height == 0) {
        log::error("the image {} could not be read: its svg element needs a width and a height in pixels, up to {}",
                   file.string(), Sprite::kMaxSvgSide);
        return std::nullopt;
    }
    return svg;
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
        auto file = res.locate(path, {".png", ".jpg", ".svg"});
        if (file && file->extension() == ".svg") {
            if (auto svg = readSvg(*file)) {
                s->svg_ = std::move(svg->text);
                s->svgKey_ = VectorArtCache::keyOf(s->svg_);
                s->width_ = svg->width;
                s->height_ = svg->height;
                // Drawn once as a single pixel, so that a file that does not parse is told apart now (a
                // drawing kept from an earlier run shows that it does).
                SDL_Surface* check = s->rasterise(1, 1);
                if (check) {
                    // The surface from rasterise belongs to its caller, and here only its
                    // existence mattered.
                    SDL_FreeSurface(check);
                } else {
                    log::error("the image {} could not be read: {}", file->string(), IMG_GetError());
                    // With the text gone, rasterise returns null at every size, so the damaged
                    // drawing is not tried again. The size read from its tag gives way to 100 by
                    // 100.
                    s->svg_.clear();
                    s->width_ = s->height_ = 100;
                }
            }
        } else if (file) {
            if (SDL_Surface* loaded = IMG_Load(file->string().c_str())) {
                // Conversion makes a new surface, so the decoded one is freed whether or not it
                // succeeds. A failed conversion leaves surface_ null and is reported together with
                // a failed decode.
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
            // Starts from the sprite's present values, so a field the file leaves out keeps its
            // own. After a failure these are still the starting values, which is why they can be
            // copied back unconditionally.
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

// All or nothing: fields go into a copy that replaces out only once each one present has passed.
// With a good "border" and a "pivot" of one number, the border is dropped too, and error says why.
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
            // Any other shape leaves both empty, so the one test below covers a wrong type, a
            // wrong length and a bad number.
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

// Returns a surface the caller must free, whether it was kept or freshly drawn. Null means there
// is no SVG text, a side is not positive, or drawing failed; a failure is not stored.
SDL_Surface* Sprite::rasterise(int width, int height) const {
    if (svg_.empty() || width <= 0 || height <= 0) return nullptr;
    if (SDL_Surface* kept = VectorArtCache::load(svgKey_, width, height)) return kept;
    SDL_Surface* s = draw(width, height);
    if (s) VectorArtCache::store(svgKey_, width, height, *s);
    return s;
}

SDL_Surface* Sprite::draw(int width, int height) const {
    // Reads svg_ in place without copying it, so the text must stay unchanged until the stream is
    // closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    // The SVG loader leaves the stream open, so it is closed here on success and failure alike.
    SDL_RWclose(rw);
    if (s && (s->w <= 0 || s->h <= 0)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

SpritePtr Sprite::solid(int width, int height, Color color, Border border) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // Adding 0.5 rounds to nearest instead of down: 0.5 * 255 + 0.5 is 128. Channels are
        // expected in 0..1, as nothing clamps them before the cast.
        px[i] = static_cast<uint8_t>(color.r * 255 + 0.5f);
        px[i + 1] = static_cast<uint8_t>(color.g * 255 + 0.5f);
        px[i + 2] = static_cast<uint8_t>(color.b * 255 + 0.5f);
        px[i + 3] = static_cast<uint8_t>(color.a * 255 + 0.5f);
    }
    return fromPixels(width, height, px.data(), border);
}

// rgba must hold width * height * 4 bytes with no gaps between rows. Rows are copied one by one
// because the surface's pitch may be wider than width * 4. If no surface can be made, the sprite
// still carries its size and border.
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
    // A dry run checks the value's type but loads no image and leaves out as it was.
    if (!ctx.dryRun) out = Sprite::load(v.get<std::string>());
}

}  // namespace engine
