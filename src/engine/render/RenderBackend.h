// Where frames are drawn: a window, an offscreen target, or nothing at all (headless runs and tests).
#pragma once

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // False once the user has closed the window.
    virtual bool isOpen() const { return true; }
};

// Draws nothing.
class NullRenderBackend final : public RenderBackend {};

}  // namespace engine
