// A software drawing target in memory: no display is needed. Tests read its pixels and the program
// writes screenshots from it. Owned by the renderer system.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

struct SDL_Surface;

namespace engine {

class OffscreenBackend final : public RenderBackend {
public:
    OffscreenBackend(int width = 960, int height = 540);
    ~OffscreenBackend() override;
    OffscreenBackend(const OffscreenBackend&) = delete;
    OffscreenBackend& operator=(const OffscreenBackend&) = delete;

    SDL_Renderer* renderer() const override { return renderer_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool saveScreenshot(const std::filesystem::path& file) const override;

    // The colour of a pixel of the drawn image; y counts from the bottom, as screen positions do.
    Color pixel(int x, int y) const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
