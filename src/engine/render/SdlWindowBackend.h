// The game's window with a hardware (or, failing that, software) SDL renderer. The mouse is touch 0;
// the keys the game reads are passed on to the input. Closing the window, or another program destroying
// it, ends the game. Owned by the renderer system.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

class SdlWindowBackend final : public RenderBackend {
public:
    // Null when no window can be opened (no display); the reason is logged. `softwareNote` names a file
    // in the cache folder whose presence, written within the last week, tells that OpenGL was found
    // emulated on the processor here: the window then goes to SDL's own drawing at once, without making
    // an OpenGL renderer first (that costs start-up time and keeps the emulator's memory). Empty: no note.
    static std::unique_ptr<SdlWindowBackend> open(int width = 960, int height = 540,
                                                  const std::filesystem::path& softwareNote = {});
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    void endFrame() override;
    bool isOpen() const override { return open_; }
    bool presentsWithDisplay() const override { return vsync_; }
    SDL_Renderer* renderer() const override { return renderer_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void pollEvents(Input& input) override;
    void captureFrame() override;
    bool saveScreenshot(const std::filesystem::path& file) const override;

private:
    SdlWindowBackend() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* capture_ = nullptr;
    int width_ = 960, height_ = 540;
    bool open_ = true;
    bool vsync_ = false;
    bool shownOnce_ = false;
    bool mouseDown_ = false;
};

}  // namespace engine
