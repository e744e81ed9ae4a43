// The immediate-mode GUI pass (Dear ImGui through the SDL renderer): buttons and labels that components
// draw at pixel rectangles from their onGui step (see Gui.h). The GUI starts on the first call of a
// frame, takes the mouse (touch 0) and is drawn over everything. One per engine, installed by
// installRenderSystems; it does nothing in frames without GUI calls.
#pragma once

#include "engine/scene/System.h"

struct SDL_Renderer;
struct ImGuiContext;

namespace engine {
class Renderer;
}

namespace engine::gui {

class GuiPass final : public System {
public:
    explicit GuiPass(Renderer& renderer) : renderer_(&renderer) {}
    ~GuiPass() override;

    static GuiPass* current();
    // Starts the GUI's frame when it has not started yet; false when there is no GUI.
    bool ensureFrame();

    void gui() override;

private:
    void shutdownBackend();

    Renderer* renderer_;
    ImGuiContext* context_ = nullptr;
    SDL_Renderer* backendFor_ = nullptr;
    bool inFrame_ = false;
};

}  // namespace engine::gui
