#include "engine/render/SdlWindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/WindowWatch.h"

namespace engine {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Another program may destroy the game's X window (or close its connection to the display). Xlib ends
// the process on the first error that follows, with code 1; the game instead notices that its window is
// gone (WindowWatch) and quits as if it had been closed. Errors about anything else go on to the
// handler that was there before (SDL's, which hands them to Xlib's).
Display* g_display = nullptr;
XErrorHandler g_previousErrorHandler = nullptr;

int onXError(Display* display, XErrorEvent* e) {
    if (WindowWatch::absorbError(e->resourceid)) return 0;
    return g_previousErrorHandler ? g_previousErrorHandler(display, e) : 0;
}

// Xlib allows no way back from a lost connection: the game ends here, as after closing the window.
int onXConnectionLost(Display*) {
    log::warn("the connection to the display was closed from outside; the game ends");
    std::_Exit(0);
}

void watchWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_display = info.info.x11.display;
    WindowWatch::watch(info.info.x11.window);
    if (!g_previousErrorHandler) g_previousErrorHandler = XSetErrorHandler(&onXError);
    XSetIOErrorHandler(&onXConnectionLost);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void noticeEvent(const SDL_SysWMmsg& msg) {
    if (msg.subsystem == SDL_SYSWM_X11 && msg.msg.x11.event.type == DestroyNotify)
        WindowWatch::destroyed(msg.msg.x11.event.xdestroywindow.window);
}

// The errors of tearing down a window that is gone arrive while the game's handler still hears them,
// not after SDL has given the connection back to Xlib's own.
void settleTeardown() {
    if (WindowWatch::gone() && g_display) XSync(g_display, False);
    WindowWatch::stop();
}
#else
void watchWindow(SDL_Window*) {}
void noticeEvent(const SDL_SysWMmsg&) {}
void settleTeardown() {}
#endif
bool keyOf(SDL_Keycode code, Key& out) {
    switch (code) {
        case SDLK_z:
            out = Key::Z;
            return true;
        case SDLK_x:
            out = Key::X;
            return true;
        case SDLK_c:
            out = Key::C;
            return true;
        case SDLK_w:
            out = Key::W;
            return true;
        case SDLK_a:
            out = Key::A;
            return true;
        case SDLK_s:
            out = Key::S;
            return true;
        case SDLK_d:
            out = Key::D;
            return true;
        case SDLK_UP:
            out = Key::Up;
            return true;
        case SDLK_DOWN:
            out = Key::Down;
            return true;
        case SDLK_LEFT:
            out = Key::Left;
            return true;
        case SDLK_RIGHT:
            out = Key::Right;
            return true;
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_ESCAPE:
            out = Key::Escape;
            return true;
        case SDLK_RETURN:
            out = Key::Return;
            return true;
        case SDLK_BACKSPACE:
            out = Key::Backspace;
            return true;
        default:
            return false;
    }
}

// Whether an OpenGL renderer is one that the processor draws for (no graphics card: a software
// rasteriser such as llvmpipe). Its GL context is current once it is made.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).find("opengl") != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    const std::string_view n(name);
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos;
}
// Whether the note that OpenGL is emulated here was written within the last week (after that it is
// looked at again, in case the machine has gained a driver).
bool noted(const std::filesystem::path& note) {
    if (note.empty()) return false;
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(note, ec);
    if (ec) return false;
    const auto age = std::filesystem::file_time_type::clock::now() - written;
    return age >= std::chrono::hours(0) && age < std::chrono::hours(24 * 7);
}
void note(const std::filesystem::path& note) {
    if (note.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(note.parent_path(), ec);
    std::ofstream(note, std::ios::trunc) << "OpenGL is emulated on the processor here\n";
}
}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::open(int width, int height,
                                                         const std::filesystem::path& softwareNote) {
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
    bool emulated = noted(softwareNote);
    if (!emulated) {
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (b->renderer_ && drawsOnTheProcessor(b->renderer_)) {
            // OpenGL emulated on the processor costs about twice what SDL's own drawing into the window does.
            SDL_DestroyRenderer(b->renderer_);
            b->renderer_ = nullptr;
            emulated = true;
            note(softwareNote);
        }
    }
    // SDL would show a software window's frames through an OpenGL texture of its own, which where OpenGL
    // is emulated costs more than the frame itself and keeps the emulator in memory: shown directly.
    if (emulated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        log::warn("no renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    watchWindow(b->window_);  // after the renderer: making one may replace the window's X window
    SDL_RendererInfo info;
    b->vsync_ = SDL_GetRendererInfo(b->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    log::info("window renderer {}{}", info.name ? info.name : "?", b->vsync_ ? " with vsync" : ", paced at 60 Hz");
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    SDL_StartTextInput();
    return b;
}

SdlWindowBackend::~SdlWindowBackend() {
    if (capture_) SDL_FreeSurface(capture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    settleTeardown();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowBackend::endFrame() {
    SDL_RenderPresent(renderer_);
    // A mark for whoever measures the start (bench/first_frame.py waits for it).
    if (!shownOnce_) log::info("the first frame is shown");
    shownOnce_ = true;
}

void SdlWindowBackend::pollEvents(Input& input) {
    SDL_Event e;
    auto screen = [this](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(height_ - y)}; };
    while (SDL_PollEvent(&e)) {
        Key key;
        switch (e.type) {
            case SDL_QUIT:
                open_ = false;
                break;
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
                // Ctrl+V pastes the clipboard's text as if it were typed.
                if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText())
                    if (char* clip = SDL_GetClipboardText()) {
                        input.typeText(clip);
                        SDL_free(clip);
                    }
                break;
            case SDL_KEYUP:
                if (keyOf(e.key.keysym.sym, key)) input.keyUp(key);
                break;
            case SDL_TEXTINPUT:
                input.typeText(e.text.text);
                break;
            case SDL_TEXTEDITING:
                input.composeText(e.edit.text);
                break;
            case SDL_SYSWMEVENT:
                if (e.syswm.msg) noticeEvent(*e.syswm.msg);
                break;
            default:
                break;
        }
    }
    if (WindowWatch::gone()) open_ = false;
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
