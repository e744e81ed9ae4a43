// The GPU copies of sprites and of drawn text runs for one SDL renderer. Owned by the renderer system;
// copies of sprites nobody holds any more, and of texts not drawn for a while, are dropped.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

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

    // Null for a placeholder sprite.
    SDL_Texture* sprite(const Sprite& sprite);
    // A white rendering of one line of text; its size in pixels.
    SDL_Texture* text(const std::string& text, int size, FontStyle style, int& width, int& height);
    // A writable image kept for a caller (by key) as long as its size stays the same.
    SDL_Texture* streaming(const void* key, int width, int height);
    void endFrame();

private:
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
    int64_t frame_ = 0;
};

}  // namespace engine
