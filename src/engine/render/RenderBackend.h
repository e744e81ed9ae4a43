// Where frames are drawn: a window, an offscreen target, or nothing at all (headless runs and tests).
// Owned by the renderer system; lives as long as it does. Back-ends with a drawing surface hand out an
// SDL renderer; the null back-end has none and everything that draws skips its work.
#pragma once

#include <filesystem>

struct SDL_Renderer;

namespace engine {

class Input;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // False once the user has closed the window.
    virtual bool isOpen() const { return true; }
    // True when showing a frame waits for the display's refresh (vsync).
    virtual bool presentsWithDisplay() const { return false; }
    // The drawing target, or null when nothing is drawn.
    virtual SDL_Renderer* renderer() const { return nullptr; }
    // Screen size in pixels.
    virtual int width() const { return 960; }
    virtual int height() const { return 540; }
    // Feeds the window's mouse and keys to the input (the mouse is touch 0).
    virtual void pollEvents(Input&) {}
    // Keeps a copy of the frame about to be shown, for a screenshot of the last frame.
    virtual void captureFrame() {}
    // Writes the last finished frame as PNG; false (and a log line) when there is none.
    virtual bool saveScreenshot(const std::filesystem::path& file) const;
};

// Draws nothing.
class NullRenderBackend final : public RenderBackend {};

}  // namespace engine
