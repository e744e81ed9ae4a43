/*
 * Draws through SDL's software renderer into a surface in memory, which screenshots and pixel
 * reads then use directly. If creation fails, the error is logged and the object stays usable:
 * renderer() is null, and without a surface saving returns false and pixels read as clear.
 */
#include "engine/render/OffscreenBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

bool RenderBackend::saveScreenshot(const std::filesystem::path& file) const {
    log::error("no frame to write to {}: this back-end draws nothing", file.string());
    return false;
}

OffscreenBackend::OffscreenBackend(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) log::error("the offscreen target could not be made: {}", SDL_GetError());
    else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

OffscreenBackend::~OffscreenBackend() {
    // The renderer goes first, because it draws into the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenBackend::saveScreenshot(const std::filesystem::path& file) const {
    if (!surface_ || IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        log::error("the screenshot {} could not be written: {}", file.string(), SDL_GetError());
        return false;
    }
    log::info("screenshot written to {}", file.string());
    return true;
}

Color OffscreenBackend::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // Surface rows run from the top, so y = 0 at height 540 reads row 539. Rows are pitch bytes
    // apart, which may exceed width * 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + (height_ - 1 - y) * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
