// An image to draw, with its size in pixels, pivot, pixels per world unit and the borders that nine-slice
// drawing keeps unstretched. Sprites are loaded by resource path ("ui/Toast" -> assets/ui/Toast.png, .jpg
// or .svg) and cached by the engine's resources, so every user of a path shares one. A path without an
// image file gives a placeholder: a 100 x 100 box in a colour made from the path, so art can come later.
// An optional "<path>.sprite.json" beside the image gives {"border": [left, bottom, right, top],
// "pivot": [x, y], "pixelsPerUnit": 100}.
//
// An SVG file is a vector sprite: its root's width and height (pixels) are the sprite's size, the sprite
// keeps only the file's text, and the renderer draws it at the size it appears on screen (TextureCache).
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

class FieldContext;

// Nine-slice borders in pixels.
struct Border {
    int left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const Border&) const = default;
};

class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // From the current engine's resources; never null (a placeholder when the image is missing).
    static std::shared_ptr<const Sprite> load(std::string_view path);
    // A sprite of a solid colour (tests, benchmarks, generated art).
    static std::shared_ptr<const Sprite> solid(int width, int height, Color color, Border border = {});
    // A sprite over pixels given row by row from the top, RGBA bytes.
    static std::shared_ptr<const Sprite> fromPixels(int width, int height, const uint8_t* rgba, Border border = {});

    // What a side file sets.
    struct Settings {
        Border border{};
        Vec2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100;
    };
    // Reads a side file's text over the values in `out`. False, with the reason, and `out` unchanged
    // for a damaged file: not a JSON object, a border that is not four whole numbers of 0 or more, a
    // pivot that is not two numbers, pixels per unit that are not a number above 0.
    static bool readSettings(std::string_view json, Settings& out, std::string& error);

    const std::string& path() const { return path_; }
    bool isPlaceholder() const { return surface_ == nullptr && svg_.empty(); }
    bool isVector() const { return !svg_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Borders in pixels: left, bottom, right, top.
    Border border() const { return border_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The tint of a placeholder.
    Color placeholderColor() const { return placeholder_; }
    // The pixels (null for a placeholder or a vector sprite); for the renderer.
    SDL_Surface* surface() const { return surface_; }
    // A vector sprite drawn into new pixels of at most width x height, keeping its proportions; the
    // caller frees them. Null for other sprites or when the drawing fails. A drawing is kept in the
    // cache folder (VectorArtCache) and taken from there the next time, in this run or a later one.
    SDL_Surface* rasterise(int width, int height) const;

    // Limits on an SVG file: its size in bytes and its width and height in pixels.
    static constexpr size_t kMaxSvgBytes = 1 << 20;
    static constexpr int kMaxSvgSide = 4096;

private:
    Sprite() = default;
    SDL_Surface* draw(int width, int height) const;  // rasterise without the cache
    std::string path_;
    SDL_Surface* surface_ = nullptr;
    std::string svg_;      // the text of a vector sprite's file
    uint64_t svgKey_ = 0;  // its key in the cache of drawings
    int width_ = 100, height_ = 100;
    Border border_{};
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    Color placeholder_{};
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Template values: a resource path, or null for none.
void readField(const nlohmann::json& v, SpritePtr& out, FieldContext& ctx);

}  // namespace engine
