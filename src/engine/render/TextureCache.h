// The GPU copies of sprites and of drawn text runs for one SDL renderer. Owned by the renderer system;
// copies of sprites nobody holds any more, and of texts and vector images not drawn for a while, are
// dropped. Vector sprites are drawn into images at the scale they appear at, rounded up to the next step
// of a ladder of four steps to a doubling, so that one image serves nearby sizes; those images stay
// within a budget of bytes, the least recently drawn going first.
#pragma once

#include <SDL_rect.h>

#include <climits>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/render/Font.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Sprite;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null for a placeholder sprite. Scale: screen pixels per sprite pixel (vector sprites only).
    SDL_Texture* sprite(const Sprite& sprite, float scale);
    // A vector sprite's image drawn at exactly width x height pixels (within its proportions), so that it
    // is copied to the screen pixel for pixel instead of stretched; null when the sprite is not a vector
    // one, or the size is not yet settled: it is drawn at a size asked for in two drawn frames running,
    // or at once when the sprite has no image yet (a size that changes every frame, as in a tween, takes
    // the images of the steps of scale meanwhile).
    // `tint` (0xRRGGBB) is the colour the image is drawn in, as a tinted copy would colour it: an image
    // in its tint is copied as it is, which SDL's software target does in its fast loops.
    SDL_Texture* vectorAt(const Sprite& sprite, int width, int height, uint32_t tint = kWhite);
    // A nine-sliced sprite composed once into an image of exactly width x height pixels, so that it is
    // copied to the screen instead of drawn as nine stretched parts every frame. `source` is the
    // sprite's texture the parts are drawn from, `edges` a number for the size of its borders as drawn
    // and `tint` the colour (0xRRGGBB) the parts are drawn in; with the size they key the image. `draw`
    // draws the parts while the image is the renderer's target (cleared to transparent, pixels top down,
    // in the target's order of colours), the source replacing what is below. Null when the size is not
    // settled yet (as for vectorAt), is too large, or the renderer cannot draw into images.
    // `inside` is the part within the borders (image pixels, top down), looked at once for being opaque.
    SDL_Texture* composed(const Sprite& sprite, SDL_Texture* source, int width, int height, int edges, uint32_t tint,
                          const SDL_Rect& inside, const std::function<void()>& draw);
    // The part of a composed image found opaque (within its borders, or the whole image); empty when none.
    SDL_Rect opaquePart(SDL_Texture* texture) const;
    // Whether every pixel of the texture is opaque (it may then be copied without blending).
    bool isOpaque(SDL_Texture* texture) const { return opaque_.contains(texture); }
    // A white rendering of one line of text; its size in pixels.
    SDL_Texture* text(const std::string& text, int size, FontStyle style, int& width, int& height);
    // A writable image kept for a caller (by key) as long as its size stays the same, in the target's
    // order of colours.
    SDL_Texture* streaming(const void* key, int width, int height);
    // The same with the stamp its pixels were last written with: `stamp` is set to the one given, and
    // `stale` tells whether the pixels were written with another (a new image always is).
    SDL_Texture* streaming(const void* key, int width, int height, uint64_t stamp, bool& stale);
    // An opaque image of one colour (0xRRGGBB) of at least width x height pixels, in a format the target
    // blends it from cheaply; kept while it is drawn.
    SDL_Texture* solid(uint32_t rgb, int width, int height);
    void endFrame();

    // The images of vector sprites held now, and their bytes.
    size_t vectorImages() const { return vectors_.size(); }
    size_t vectorBytes() const { return vectorBytes_; }

    static constexpr uint32_t kWhite = 0xffffff;
    static constexpr size_t kVectorBudget = size_t{32} << 20;
    static constexpr int kMaxVectorSide = 2048;

private:
    struct VectorEntry {
        std::weak_ptr<const Sprite> owner;
        SDL_Texture* texture;
        size_t bytes;
        int64_t lastUsed;
    };
    // Vector images by sprite and step of the ladder (width and height 0), or by sprite and exact size
    // (step kExact); composed images (step kComposed) also by their source texture, edges and tint.
    struct VectorKey {
        const Sprite* sprite;
        int step, width, height;
        const void* source = nullptr;
        int edges = 0;
        uint32_t tint = kWhite;
        auto operator<=>(const VectorKey&) const = default;
    };
    static constexpr int kExact = INT32_MIN;
    static constexpr int kComposed = INT32_MIN + 1;
    using Vectors = std::map<VectorKey, VectorEntry>;
    SDL_Texture* vectorSprite(const Sprite& sprite, float scale);
    // Draws the sprite into a new image of at most w x h, in the key's tint, and files it under the key;
    // null when it fails.
    SDL_Texture* drawVector(const Sprite& sprite, const VectorKey& key, int w, int h);
    void dropVector(Vectors::iterator it);
    // Whether an image of that key, not drawn yet, may be drawn now: asked for in the last drawn frame too,
    // or nothing of the sprite is held (a first image comes at once); else the ask is noted.
    bool settled(const VectorKey& key);
    // Drops the least recently drawn images until `bytes` more fit the budget (never one drawn this frame).
    void makeRoom(size_t bytes);
    // A texture about to go: the images composed from it go too.
    void forget(SDL_Texture* t);
    SDL_Texture* textureOf(SDL_Surface* pixels);
    // A texture of the pixels in the target's order of colours (null when it cannot be made).
    SDL_Texture* inTargetOrder(SDL_Surface* pixels);
    // The 32-bit format with alpha whose order of colours is the target's (the window's, or the
    // offscreen target's RGBA): SDL's software target copies and blends such images in its fast loops,
    // others pixel by pixel through a general one.
    uint32_t targetFormat() const;

    struct SpriteEntry {
        std::weak_ptr<const Sprite> owner;
        SDL_Texture* texture;
    };
    struct TextEntry {
        SDL_Texture* texture;
        int width, height;
        int64_t lastUsed;
        uint64_t stamp = 0;  // of a streaming image: what its pixels were written with
        bool stamped = false;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, SpriteEntry> sprites_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<const void*, TextEntry> streaming_;
    std::unordered_map<uint32_t, TextEntry> solids_;
    Vectors vectors_;
    std::map<VectorKey, int64_t> asked_;  // exact sizes asked for and not drawn yet: the frame last asked
    std::unordered_set<SDL_Texture*> opaque_;
    std::unordered_map<SDL_Texture*, SDL_Rect> opaqueParts_;  // of composed images
    size_t vectorBytes_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine
