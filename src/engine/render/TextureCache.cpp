/*
 * Keeps SDL textures for sprites, vector drawings, composed images, texts, solid colours and
 * streamed pixels, so that they are reused across frames. Textures of pixel sprites stay until
 * their sprite is gone; the other kinds carry the frame of their last use and are dropped by a
 * periodic sweep in endFrame once idle. Vector and composed images share one map under a byte
 * budget. Opaque marks and composed images refer to textures by address, which is why forget runs
 * before a sprite's texture is destroyed. Ages and the settling of sizes count calls of endFrame,
 * so it belongs once at the end of each frame.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

namespace {
// Colours the pixels as SDL's tinted copy colours what it copies (each channel times the tint's, over 255).
void tintPixels(SDL_Surface* s, uint32_t rgb) {
    // The loop reads each pixel as 32 bits, so a surface of another depth is left untinted.
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return;
    const uint32_t tr = rgb >> 16 & 0xff, tg = rgb >> 8 & 0xff, tb = rgb & 0xff;
    const SDL_PixelFormat& f = *s->format;
    // A channel of 200 under a tint of 128 becomes 200 * 128 / 255 = 100; a tint of 255 changes
    // nothing.
    auto channel = [](uint32_t p, uint32_t mask, uint8_t shift, uint32_t by) {
        return (((p & mask) >> shift) * by / 255) << shift;
    };
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            row[x] = (p & f.Amask) | channel(p, f.Rmask, f.Rshift, tr) | channel(p, f.Gmask, f.Gshift, tg) |
                     channel(p, f.Bmask, f.Bshift, tb);
        }
    }
    SDL_UnlockSurface(s);
}
}  // namespace

// SDL frees a renderer's textures together with the renderer, so the cache has to be destroyed
// first.
TextureCache::~TextureCache() {
    for (auto& [k, e] : sprites_) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : texts_) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : streaming_) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : solids_) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : vectors_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::streaming(const void* key, int width, int height, uint64_t stamp, bool& stale) {
    SDL_Texture* t = streaming(key, width, height);
    stale = true;
    if (!t) return nullptr;
    TextEntry& e = streaming_[key];
    // The separate flag tells an entry that was never stamped from one stamped 0. The new stamp is
    // recorded at once, so a caller told "stale" must fill the texture now: the next call with the
    // same stamp reports it as current.
    stale = !e.stamped || e.stamp != stamp;
    e.stamp = stamp;
    e.stamped = true;
    return t;
}

SDL_Texture* TextureCache::streaming(const void* key, int width, int height) {
    auto it = streaming_.find(key);
    if (it != streaming_.end() && it->second.width == width && it->second.height == height) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // A texture cannot change its size, so another size replaces it, and a pointer returned
    // earlier for this key is then dead.
    if (it != streaming_.end()) {
        SDL_DestroyTexture(it->second.texture);
        streaming_.erase(it);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, targetFormat(), SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    streaming_[key] = {t, width, height, frame_};
    return t;
}

// Gives one of two 32-bit orders with alpha, whichever matches the window's red and blue; any
// other window format gets ARGB. Without a window the assumed RGBA32 is ABGR8888 on a
// little-endian machine, and so takes the first branch.
uint32_t TextureCache::targetFormat() const {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const uint32_t target = window ? SDL_GetWindowPixelFormat(window) : uint32_t{SDL_PIXELFORMAT_RGBA32};
    const bool bgr = target == SDL_PIXELFORMAT_ABGR8888 || target == SDL_PIXELFORMAT_BGR888;
    return bgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
}

SDL_Texture* TextureCache::solid(uint32_t rgb, int width, int height) {
    auto it = solids_.find(rgb);
    // Every pixel is the same, so a larger texture serves as well and the result may exceed the
    // size asked for.
    if (it != solids_.end() && it->second.width >= width && it->second.height >= height) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (it != solids_.end()) {
        SDL_DestroyTexture(it->second.texture);
        solids_.erase(it);
    }
    // Without an alpha channel and with the target's order of colours, SDL blends it with its fast loop.
    const bool bgr = targetFormat() == SDL_PIXELFORMAT_ABGR8888;
    const uint32_t format = bgr ? uint32_t{SDL_PIXELFORMAT_BGR888} : uint32_t{SDL_PIXELFORMAT_RGB888};
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) return nullptr;
    void* pixels;
    int pitch;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    const uint32_t r = rgb >> 16 & 0xff, g = rgb >> 8 & 0xff, b = rgb & 0xff;
    // 0xDC143C is stored as 0xFFDC143C, or as 0xFF3C14DC when blue comes first.
    const uint32_t pixel = 0xff000000u | (bgr ? b << 16 | g << 8 | r : r << 16 | g << 8 | b);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch in bytes, since SDL may pad them beyond width * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
        std::fill(row, row + width, pixel);
    }
    SDL_UnlockTexture(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    solids_[rgb] = {t, width, height, frame_};
    opaque_.insert(t);
    return t;
}

SDL_Texture* TextureCache::sprite(const Sprite& sprite, float scale) {
    if (sprite.isVector()) return vectorSprite(sprite, scale);
    if (!sprite.surface()) return nullptr;
    auto it = sprites_.find(&sprite);
    if (it != sprites_.end()) {
        // The key is a bare address, which a new sprite can be given after the old one dies. The
        // expired owner exposes that case, and the old texture is not handed out for the new
        // sprite.
        if (!it->second.owner.expired()) return it->second.texture;
        forget(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
        sprites_.erase(it);
    }
    SDL_Texture* t = textureOf(sprite.surface());
    if (!t) return nullptr;
    sprites_[&sprite] = {sprite.weak_from_this(), t};
    return t;
}

// Also removes the composed images made from this texture, so other iterators into vectors_ may be
// dead afterwards. The entry is erased before forget walks the map, and the texture pointer is
// copied out before that.
void TextureCache::dropVector(Vectors::iterator it) {
    SDL_Texture* t = it->second.texture;
    vectorBytes_ -= it->second.bytes;
    vectors_.erase(it);
    forget(t);
    SDL_DestroyTexture(t);
}

SDL_Texture* TextureCache::inTargetOrder(SDL_Surface* pixels) {
    const uint32_t format = targetFormat();
    if (pixels->format->format == format) return SDL_CreateTextureFromSurface(renderer_, pixels);
    SDL_Surface* ordered = SDL_ConvertSurfaceFormat(pixels, format, 0);
    // If the conversion fails, SDL picks a layout for the original pixels itself.
    if (!ordered) return SDL_CreateTextureFromSurface(renderer_, pixels);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, ordered);
    SDL_FreeSurface(ordered);
    return t;
}

// A texture of the pixels, blended; an image without a pixel that lets anything through is marked opaque.
SDL_Texture* TextureCache::textureOf(SDL_Surface* pixels) {
    SDL_Texture* t = inTargetOrder(pixels);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    bool opaque = pixels->format->Amask != 0 && pixels->format->BytesPerPixel == 4 && SDL_LockSurface(pixels) == 0;
    // The lock is the last condition, so this branch runs only with the surface locked and the
    // unlock below always matches it, even after the scan has cleared the flag. An image that
    // cannot be scanned counts as not opaque.
    if (opaque) {
        const uint32_t mask = pixels->format->Amask;
        for (int y = 0; y < pixels->h && opaque; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) +
                                                                static_cast<ptrdiff_t>(y) * pixels->pitch);
            for (int x = 0; x < pixels->w; ++x)
                if ((row[x] & mask) != mask) {
                    opaque = false;
                    break;
                }
        }
        SDL_UnlockSurface(pixels);
    }
    if (opaque) opaque_.insert(t);
    return t;
}

SDL_Rect TextureCache::opaquePart(SDL_Texture* texture) const {
    auto it = opaqueParts_.find(texture);
    // An empty rectangle means that no opaque area is known.
    return it == opaqueParts_.end() ? SDL_Rect{} : it->second;
}

// Clears what refers to t but leaves destroying t to the caller. SDL may give the same address to
// a later texture, which would otherwise inherit the opaque mark or match composed images of the
// old source.
void TextureCache::forget(SDL_Texture* t) {
    opaque_.erase(t);
    opaqueParts_.erase(t);
    for (auto it = vectors_.begin(); it != vectors_.end();) {
        auto next = std::next(it);
        if (it->first.source == t) {
            opaque_.erase(it->second.texture);
            opaqueParts_.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            vectorBytes_ -= it->second.bytes;
            vectors_.erase(it);
        }
        it = next;
    }
}

void TextureCache::makeRoom(size_t bytes) {
    while (vectorBytes_ + bytes > kVectorBudget) {
        auto oldest = std::min_element(vectors_.begin(), vectors_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        // Eviction goes by oldest use and stops at images used in this frame, as their pointers
        // may already have been handed out. The budget can therefore be exceeded while one frame
        // needs more than it allows.
        if (oldest == vectors_.end() || oldest->second.lastUsed >= frame_) break;
        dropVector(oldest);
    }
}

// Holds back drawing while a size is still changing. A key is granted when it was also asked for
// in the previous frame: asked in frame 10 it is refused and noted, asked again in 11 it passes,
// but after a gap until 12 it starts over. A sprite with no suitable image yet passes at once, so
// that there is something to show.
bool TextureCache::settled(const VectorKey& key) {
    auto asked = asked_.find(key);
    const bool again = asked != asked_.end() && asked->second == frame_ - 1;
    // A composed image waits only for composed images of its sprite, an exact one for any of its images.
    const bool composed = key.step == kComposed;
    // Relies on keys being ordered by sprite and then by step: the search lands on the sprite's
    // first image, or on its first composed one.
    const auto mine = vectors_.lower_bound({key.sprite, composed ? kComposed : INT32_MIN, INT32_MIN, INT32_MIN});
    const bool first =
        mine == vectors_.end() || mine->first.sprite != key.sprite || (composed && mine->first.step != kComposed);
    if (!again && !first) {
        if (asked != asked_.end())
            asked->second = frame_;
        else
            asked_[key] = frame_;
        return false;
    }
    // The note is used up, so a later redraw of this key has to settle again unless the sprite has
    // no image left.
    if (asked != asked_.end()) asked_.erase(asked);
    return true;
}

SDL_Texture* TextureCache::drawVector(const Sprite& sprite, const VectorKey& key, int w, int h) {
    // Counts 4 bytes a pixel, so 512 x 512 is 1 MiB. The drawing keeps its proportions and may
    // come out smaller, which makes this an upper bound.
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    makeRoom(bytes);
    SDL_Surface* pixels = sprite.rasterise(w, h);
    if (!pixels) return nullptr;
    // The tint is baked into the pixels and is part of the key, so each tint has its own texture.
    // The surface belongs to this call, so changing it affects no other user.
    if (key.tint != kWhite) tintPixels(pixels, key.tint);
    SDL_Texture* t = textureOf(pixels);
    SDL_FreeSurface(pixels);
    if (!t) return nullptr;
    vectors_[key] = {sprite.weak_from_this(), t, bytes, frame_};
    // Must stay equal to the sum of the entries' bytes; dropVector and forget subtract the same
    // figure.
    vectorBytes_ += bytes;
    return t;
}

// Null does not always mean failure: a new size is refused until it settles, so the caller needs
// another way to draw the sprite in the meantime.
SDL_Texture* TextureCache::vectorAt(const Sprite& sprite, int width, int height, uint32_t tint) {
    if (!sprite.isVector() || width <= 0 || height <= 0 || width > kMaxVectorSide || height > kMaxVectorSide)
        return nullptr;
    const VectorKey key{&sprite, kExact, width, height, nullptr, 0, tint};
    if (auto it = vectors_.find(key); it != vectors_.end()) {
        if (!it->second.owner.expired()) {
            it->second.lastUsed = frame_;
            return it->second.texture;
        }
        dropVector(it);
    }
    if (!settled(key)) return nullptr;
    return drawVector(sprite, key, width, height);
}

// Runs draw once into a texture of its own and returns that texture from then on. draw has to
// leave the render target alone, and a source that is itself a vector image must have been fetched
// in this frame, or makeRoom could destroy it before it is used.
SDL_Texture* TextureCache::composed(const Sprite& sprite, SDL_Texture* source, int width, int height, int edges,
                                    uint32_t tint, const SDL_Rect& inside, const std::function<void()>& draw) {
    // At most 4096 pixels a side (a map's ground larger than the screen), and what the renderer takes.
    constexpr int kMaxComposedSide = 4096;
    SDL_RendererInfo info{};
    // A renderer limit of 2048 is kept and 16384 is cut to 4096; when the limit is unknown or 0,
    // 4096 applies.
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    const int maxW =
        known && info.max_texture_width > 0 ? std::min(info.max_texture_width, kMaxComposedSide) : kMaxComposedSide;
    const int maxH =
        known && info.max_texture_height > 0 ? std::min(info.max_texture_height, kMaxComposedSide) : kMaxComposedSide;
    if (!source || width <= 0 || height <= 0 || width > maxW || height > maxH) return nullptr;
    const VectorKey key{&sprite, kComposed, width, height, source, edges, tint};
    if (auto it = vectors_.find(key); it != vectors_.end()) {
        if (!it->second.owner.expired()) {
            it->second.lastUsed = frame_;
            return it->second.texture;
        }
        dropVector(it);
    }
    // Drawn only into the screen's own target, whose clip and viewport come back when it is set again.
    if (SDL_GetRenderTarget(renderer_) || !SDL_RenderTargetSupported(renderer_) || !settled(key)) return nullptr;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    makeRoom(bytes);
    SDL_Texture* t = SDL_CreateTexture(renderer_, targetFormat(), SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) return nullptr;
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // A new target's content is undefined, so what draw leaves uncovered has to be cleared to
    // transparent first.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    // The source is copied with its alpha unchanged. Blended here and again on screen, a
    // half-transparent pixel of full red would count its alpha twice and reach 0.25 instead of
    // 0.5.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    draw();
    SDL_SetTextureBlendMode(source, blend);
    // Opaque when every pixel came out so, or within its borders (read back once: copying it unblended is
    // far cheaper).
    auto opaqueAt = [&](const SDL_Rect& r) {
        std::vector<uint32_t> pixels(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
        return r.w > 0 && r.h > 0 &&
               SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, pixels.data(), r.w * 4) == 0 &&
               std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    };
    const SDL_Rect all{0, 0, width, height};
    SDL_Rect within{};
    // Must run while t is still the target, because that is what SDL reads back. The whole image
    // is tested only for an opaque source; otherwise, or when that fails, the given inner
    // rectangle is tried, so an image with rounded corners can still have an opaque middle.
    const bool opaque = isOpaque(source) && opaqueAt(all);
    if (opaque)
        within = all;
    else if (SDL_IntersectRect(&inside, &all, &within) && !opaqueAt(within))
        within = {};
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (opaque) opaque_.insert(t);
    if (within.w > 0 && within.h > 0) opaqueParts_[t] = within;
    vectors_[key] = {sprite.weak_from_this(), t, bytes, frame_};
    vectorBytes_ += bytes;
    return t;
}

SDL_Texture* TextureCache::vectorSprite(const Sprite& sprite, float scale) {
    const float longest = static_cast<float>(std::max(sprite.width(), sprite.height()));
    // Keeps the longest side between 1 pixel and kMaxVectorSide; a scale that is not finite counts
    // as 1.
    scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 1 / longest, kMaxVectorSide / longest);
    // Scales are rounded up to quarter powers of two, so an image is at most about 19% larger than
    // needed and nearby scales share it. Scale 1.5 gives 4 * log2 = 2.34, step 3, a factor of
    // 1.68, and 100 pixels become 169. The small subtraction keeps an exact 2 at step 4 despite
    // rounding errors.
    const int step = static_cast<int>(std::ceil(4 * std::log2(scale) - 1e-3f));
    const VectorKey key{&sprite, step, 0, 0};
    auto it = vectors_.find(key);
    if (it != vectors_.end()) {
        if (!it->second.owner.expired()) {
            it->second.lastUsed = frame_;
            return it->second.texture;
        }
        dropVector(it);
    }
    // Rounding the step up can pass the limit set by the clamp, so it is applied again.
    const float stepped = std::min(std::exp2(static_cast<float>(step) / 4), kMaxVectorSide / longest);
    const int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(sprite.width()) * stepped - 1e-3f)));
    const int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(sprite.height()) * stepped - 1e-3f)));
    return drawVector(sprite, key, w, h);
}

SDL_Texture* TextureCache::text(const std::string& text, int size, FontStyle style, int& width, int& height) {
    std::string key = text;
    key += '\x01';
    // Size 16 with style 1 gives 65. Sizes and styles stay distinct only while style values lie
    // within 0 to 3.
    key += std::to_string(size * 4 + static_cast<int>(style));
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        width = it->second.width;
        height = it->second.height;
        return it->second.texture;
    }
    TTF_Font* face = Font::shared().face(size, style);
    // Width and height are left unset on this path, so the caller must check for null before using
    // them.
    if (!face || text.empty()) return nullptr;
    // Drawn in white, with no colour in the key, so one texture can serve every text colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = inTargetOrder(s);
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    texts_[key] = {t, width, height, frame_};
    return t;
}

void TextureCache::endFrame() {
    ++frame_;
    // The sweep runs on every 60th frame, so idle entries outlive the limit a little: one last
    // used in frame 100 goes in frame 240.
    if (frame_ % 60 != 0) return;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.owner.expired()) {
            forget(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    // Destroys the texture as it answers, so it is fit only for erase_if, which removes the entry
    // straight after.
    auto stale = [&](auto& entry) {
        if (frame_ - entry.second.lastUsed <= 120) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    };
    std::erase_if(texts_, stale);
    std::erase_if(streaming_, stale);
    std::erase_if(solids_, [&](auto& entry) {
        if (!stale(entry)) return false;
        opaque_.erase(entry.second.texture);
        return true;
    });
    // Keys are collected first because dropVector can erase further entries, which would break a
    // running iteration; for the same reason each key is looked up again.
    std::vector<VectorKey> old;
    for (const auto& [key, e] : vectors_)
        if (e.owner.expired() || frame_ - e.lastUsed > 120) old.push_back(key);
    for (const VectorKey& key : old)
        if (auto it = vectors_.find(key); it != vectors_.end()) dropVector(it);
    // settled accepts only a request from the frame before, so older ones are of no use.
    std::erase_if(asked_, [&](const auto& a) { return frame_ - a.second > 2; });
}

}  // namespace engine
