// The render pass of one engine: every enabled camera draws its world renderers (by sorting layer and
// order) and its darkness pass into its viewport, then the screen pass (the UI canvases) draws on top.
// Owns the back-end, the painter and the texture cache. Installed by installRenderSystems; reach it
// with Renderer::current().
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/scene/System.h"

namespace engine {

class Engine;
class Camera;
class WorldRenderer;
class TextureCache;
class Painter;

class Renderer final : public System {
public:
    Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    static Renderer* current();

    RenderBackend& backend() const { return *backend_; }
    // Swaps the back-end (tests draw into an offscreen target this way).
    void setBackend(std::unique_ptr<RenderBackend> backend);
    int screenWidth() const { return backend_->width(); }
    int screenHeight() const { return backend_->height(); }

    // Drawn after the cameras, in screen pixels (the UI installs its canvases here).
    void setScreenPass(std::function<void(Painter&)> pass) { screenPass_ = std::move(pass); }
    // Keep a copy of every finished frame (a window's screenshot at exit).
    void setCaptureFrames(bool capture) { capture_ = capture; }
    bool saveScreenshot(const std::filesystem::path& file) const { return backend_->saveScreenshot(file); }

    void addCamera(Camera* c);
    void removeCamera(Camera* c);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    void addWorldRenderer(WorldRenderer* r);
    void removeWorldRenderer(WorldRenderer* r);

    // Whether the frames stepped draw (true by default); a frame that does not leaves the last drawn one
    // on the target. Input is read either way.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool isDrawing() const { return drawing_; }

    // Draws the frame now (the render step of every frame).
    void render() override;
    void endFrame() override;

private:
    struct SortKey {
        int layer;
        int32_t order;
        uint64_t sequence;
        WorldRenderer* renderer;
    };
    // Puts the world renderers in drawing order; the keys are read once a frame, and a frame whose order
    // did not change costs one pass.
    void sortWorldRenderers();
    void closeHoles();
    void drawCamera(Camera& camera, Painter& painter, bool fillBackground);

    Engine* engine_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<TextureCache> textures_;
    std::function<void(Painter&)> screenPass_;
    std::vector<Camera*> cameras_;
    std::vector<WorldRenderer*> worldRenderers_;  // nulls where renderers left since the last sort
    size_t holes_ = 0;
    std::vector<SortKey> sortKeys_;
    uint64_t nextSequence_ = 1;
    bool capture_ = false;
    bool drawing_ = true;
};

}  // namespace engine
