#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [k, e] : sprites_) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : texts_) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : streaming_) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : vectors_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::streaming(const void* key, int width, int height, uint64_t stamp, bool& stale) {
    SDL_Texture* t = streaming(key, width, height);
    stale = true;
    if (!t) return nullptr;
    TextEntry& e = streaming_[key];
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
    if (it != streaming_.end()) {
        SDL_DestroyTexture(it->second.texture);
        streaming_.erase(it);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    streaming_[key] = {t, width, height, frame_};
    return t;
}

SDL_Texture* TextureCache::sprite(const Sprite& sprite, float scale) {
    if (sprite.isVector()) return vectorSprite(sprite, scale);
    if (!sprite.surface()) return nullptr;
    auto it = sprites_.find(&sprite);
    if (it != sprites_.end()) {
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

void TextureCache::dropVector(Vectors::iterator it) {
    forget(it->second.texture);
    SDL_DestroyTexture(it->second.texture);
    vectorBytes_ -= it->second.bytes;
    vectors_.erase(it);
}

// A texture of the pixels, blended; an image without a pixel that lets anything through is marked opaque.
SDL_Texture* TextureCache::textureOf(SDL_Surface* pixels) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    bool opaque = pixels->format->Amask != 0 && pixels->format->BytesPerPixel == 4 && SDL_LockSurface(pixels) == 0;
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

SDL_Texture* TextureCache::drawVector(const Sprite& sprite, const VectorKey& key, int w, int h) {
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    // Room for the new image: the least recently drawn go, but never one drawn in this frame.
    while (vectorBytes_ + bytes > kVectorBudget) {
        auto oldest = std::min_element(vectors_.begin(), vectors_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        if (oldest == vectors_.end() || oldest->second.lastUsed >= frame_) break;
        dropVector(oldest);
    }
    SDL_Surface* pixels = sprite.rasterise(w, h);
    if (!pixels) return nullptr;
    SDL_Texture* t = textureOf(pixels);
    SDL_FreeSurface(pixels);
    if (!t) return nullptr;
    vectors_[key] = {sprite.weak_from_this(), t, bytes, frame_};
    vectorBytes_ += bytes;
    return t;
}

SDL_Texture* TextureCache::vectorAt(const Sprite& sprite, int width, int height) {
    if (!sprite.isVector() || width <= 0 || height <= 0 || width > kMaxVectorSide || height > kMaxVectorSide)
        return nullptr;
    const VectorKey key{&sprite, kExact, width, height};
    if (auto it = vectors_.find(key); it != vectors_.end()) {
        if (!it->second.owner.expired()) {
            it->second.lastUsed = frame_;
            return it->second.texture;
        }
        dropVector(it);
    }
    // Settled: asked for in the last drawn frame too, or nothing of the sprite is drawn yet.
    auto asked = asked_.find(key);
    const bool settled = asked != asked_.end() && asked->second == frame_ - 1;
    const auto mine = vectors_.lower_bound({&sprite, INT32_MIN, INT32_MIN, INT32_MIN});
    const bool first = mine == vectors_.end() || mine->first.sprite != &sprite;
    if (!settled && !first) {
        if (asked != asked_.end())
            asked->second = frame_;
        else
            asked_[key] = frame_;
        return nullptr;
    }
    if (asked != asked_.end()) asked_.erase(asked);
    return drawVector(sprite, key, width, height);
}

SDL_Texture* TextureCache::vectorSprite(const Sprite& sprite, float scale) {
    const float longest = static_cast<float>(std::max(sprite.width(), sprite.height()));
    scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 1 / longest, kMaxVectorSide / longest);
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
    const float stepped = std::min(std::exp2(static_cast<float>(step) / 4), kMaxVectorSide / longest);
    const int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(sprite.width()) * stepped - 1e-3f)));
    const int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(sprite.height()) * stepped - 1e-3f)));
    return drawVector(sprite, key, w, h);
}

SDL_Texture* TextureCache::text(const std::string& text, int size, FontStyle style, int& width, int& height) {
    std::string key = text;
    key += '\x01';
    key += std::to_string(size * 4 + static_cast<int>(style));
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        width = it->second.width;
        height = it->second.height;
        return it->second.texture;
    }
    TTF_Font* face = Font::shared().face(size, style);
    if (!face || text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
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
    auto stale = [&](auto& entry) {
        if (frame_ - entry.second.lastUsed <= 120) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    };
    std::erase_if(texts_, stale);
    std::erase_if(streaming_, stale);
    for (auto it = vectors_.begin(); it != vectors_.end();) {
        auto next = std::next(it);
        if (it->second.owner.expired() || frame_ - it->second.lastUsed > 120) dropVector(it);
        it = next;
    }
    std::erase_if(asked_, [&](const auto& a) { return frame_ - a.second > 2; });
}

}  // namespace engine
