// The GPU copies of sprites and of drawn text runs for one SDL renderer. Owned by the renderer system;
// copies of sprites nobody holds any more, and of texts and vector images not drawn for a while, are
// dropped. Vector sprites are drawn into images at the scale they appear at, rounded up to the next step
// of a ladder of four steps to a doubling, so that one image serves nearby sizes; those images stay
// within a budget of bytes, the least recently drawn going first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/render/Font.h"

struct SDL_Renderer;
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
    // A white rendering of one line of text; its size in pixels.
    SDL_Texture* text(const std::string& text, int size, FontStyle style, int& width, int& height);
    // A writable image kept for a caller (by key) as long as its size stays the same.
    SDL_Texture* streaming(const void* key, int width, int height);
    void endFrame();

    // The images of vector sprites held now, and their bytes.
    size_t vectorImages() const { return vectors_.size(); }
    size_t vectorBytes() const { return vectorBytes_; }

    static constexpr size_t kVectorBudget = size_t{32} << 20;
    static constexpr int kMaxVectorSide = 2048;

private:
    struct VectorEntry {
        std::weak_ptr<const Sprite> owner;
        SDL_Texture* texture;
        size_t bytes;
        int64_t lastUsed;
    };
    SDL_Texture* vectorSprite(const Sprite& sprite, float scale);
    void dropVector(std::map<std::pair<const Sprite*, int>, VectorEntry>::iterator it);

    struct SpriteEntry {
        std::weak_ptr<const Sprite> owner;
        SDL_Texture* texture;
    };
    struct TextEntry {
        SDL_Texture* texture;
        int width, height;
        int64_t lastUsed;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, SpriteEntry> sprites_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<const void*, TextEntry> streaming_;
    std::map<std::pair<const Sprite*, int>, VectorEntry> vectors_;  // by sprite and step of the ladder
    size_t vectorBytes_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine
