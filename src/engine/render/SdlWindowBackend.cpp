#include "engine/render/SdlWindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
bool keyOf(SDL_Keycode code, Key& out) {
    switch (code) {
        case SDLK_z: out = Key::Z; return true;
        case SDLK_x: out = Key::X; return true;
        case SDLK_c: out = Key::C; return true;
        case SDLK_w: out = Key::W; return true;
        case SDLK_a: out = Key::A; return true;
        case SDLK_s: out = Key::S; return true;
        case SDLK_d: out = Key::D; return true;
        case SDLK_UP: out = Key::Up; return true;
        case SDLK_DOWN: out = Key::Down; return true;
        case SDLK_LEFT: out = Key::Left; return true;
        case SDLK_RIGHT: out = Key::Right; return true;
        case SDLK_SPACE: out = Key::Space; return true;
        case SDLK_ESCAPE: out = Key::Escape; return true;
        case SDLK_RETURN: out = Key::Return; return true;
        case SDLK_BACKSPACE: out = Key::Backspace; return true;
        default: return false;
    }
}
}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::warn("no window: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindowBackend> b(new SdlWindowBackend);
    b->width_ = width;
    b->height_ = height;
    b->window_ = SDL_CreateWindow("Ashvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!b->window_) {
        log::warn("no window: {}", SDL_GetError());
        return nullptr;
    }
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        log::warn("no renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    SDL_StartTextInput();
    return b;
}

SdlWindowBackend::~SdlWindowBackend() {
    if (capture_) SDL_FreeSurface(capture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowBackend::endFrame() { SDL_RenderPresent(renderer_); }

void SdlWindowBackend::pollEvents(Input& input) {
    SDL_Event e;
    auto screen = [this](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(height_ - y)}; };
    while (SDL_PollEvent(&e)) {
        Key key;
        switch (e.type) {
            case SDL_QUIT: open_ = false; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                    mouseDown_ = true;
                    input.pointerDown(0, screen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_) input.pointerMove(0, screen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    input.pointerUp(0, screen(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && keyOf(e.key.keysym.sym, key)) input.keyDown(key);
                break;
            case SDL_KEYUP:
                if (keyOf(e.key.keysym.sym, key)) input.keyUp(key);
                break;
            case SDL_TEXTINPUT: input.typeText(e.text.text); break;
            default: break;
        }
    }
}

void SdlWindowBackend::captureFrame() {
    if (!capture_) capture_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (capture_) SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, capture_->pixels, capture_->pitch);
}

bool SdlWindowBackend::saveScreenshot(const std::filesystem::path& file) const {
    if (!capture_ || IMG_SavePNG(capture_, file.string().c_str()) != 0) {
        log::error("the screenshot {} could not be written: {}", file.string(), capture_ ? SDL_GetError() : "no frame");
        return false;
    }
    log::info("screenshot written to {}", file.string());
    return true;
}

}  // namespace engine
