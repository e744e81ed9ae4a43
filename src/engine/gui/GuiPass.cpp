/*
 * Draws buttons and labels through Dear ImGui, opening a GUI frame only when a component asks for
 * one. Each widget gets its own undecorated window at its rectangle; the first in a frame makes
 * the pass set up the context, follow the current renderer and feed in screen size, time and touch
 * 0. The gui step then closes the frame and draws it. inFrame_ links the two halves, so it must be
 * cleared whenever the frame is closed.
 */
#include "engine/gui/GuiPass.h"

#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <string>

#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace engine::gui {

GuiPass* GuiPass::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<GuiPass>() : nullptr;
}

// The frame and the back-end belong to the current context, so both are ended before it is
// destroyed.
GuiPass::~GuiPass() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    if (inFrame_) ImGui::EndFrame();
    shutdownBackend();
    ImGui::DestroyContext(context_);
}

// backendFor_ is non-null just while the back-end is initialized, which keeps Init and Shutdown
// paired.
void GuiPass::shutdownBackend() {
    if (backendFor_) ImGui_ImplSDLRenderer_Shutdown();
    backendFor_ = nullptr;
}

bool GuiPass::ensureFrame() {
    if (!context_) {
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        // Null names keep ImGui from writing its settings and log files.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        ImFontConfig cfg;
        cfg.FontDataOwnedByAtlas = true;
        if (!io.Fonts->AddFontFromFileTTF(Font::kFile, 16, &cfg, io.Fonts->GetGlyphRangesChineseSimplifiedCommon()))
            io.Fonts->AddFontDefault();
    }
    ImGui::SetCurrentContext(context_);
    // Later widgets of the same frame join the one already open.
    if (inFrame_) return true;
    SDL_Renderer* sdl = renderer_->backend().renderer();
    // The back-end is bound to one SDL renderer, so a replaced or vanished renderer means shutting
    // it down and starting again.
    if (sdl != backendFor_) {
        shutdownBackend();
        if (sdl && ImGui_ImplSDLRenderer_Init(sdl)) backendFor_ = sdl;
    }
    ImGuiIO& io = ImGui::GetIO();
    if (!backendFor_) {
        unsigned char* pixels;
        int w, h;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);  // no drawing target: the atlas must still exist
    } else {
        ImGui_ImplSDLRenderer_NewFrame();
    }
    io.DisplaySize = {static_cast<float>(renderer_->screenWidth()), static_cast<float>(renderer_->screenHeight())};
    Engine* eng = Engine::currentOrNull();
    // ImGui needs a time step above zero, hence the floor for frames in which no time passed.
    io.DeltaTime = eng ? std::max(eng->time().unscaledDeltaTime, 1e-4f) : 1.0f / 60.0f;
    if (Input* in = eng ? eng->system<Input>() : nullptr; in && in->touchById(0)) {
        const Touch* t = in->touchById(0);
        // Input counts y up from the bottom and ImGui down from the top: on a 600 pixel high
        // screen, 450 becomes 150.
        io.MousePos = {t->position.x, io.DisplaySize.y - t->position.y};
        // An ended touch is still listed for one frame, so ImGui sees the release at its last
        // position, which completes a click.
        io.MouseDown[0] = t->phase != TouchPhase::ended && t->phase != TouchPhase::canceled;
    } else {
        io.MouseDown[0] = false;
    }
    ImGui::NewFrame();
    inFrame_ = true;
    return true;
}

void GuiPass::gui() {
    if (!inFrame_) return;
    ImGui::SetCurrentContext(context_);
    // Render also ends the frame, so it runs even when there is nothing to draw on.
    ImGui::Render();
    inFrame_ = false;
    if (backendFor_ && backendFor_ == renderer_->backend().renderer() && renderer_->isDrawing())
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

namespace {
// After true the caller must call endBox; after false nothing was opened or pushed.
bool beginBox(const Rect& r, std::string_view id) {
    GuiPass* pass = GuiPass::current();
    if (!pass || !pass->ensureFrame()) return false;
    ImGui::SetNextWindowPos({r.x, r.y});
    ImGui::SetNextWindowSize({r.width, r.height});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    // ImGui identifies a window by its name, so the position is part of it: a button at (850, 150)
    // is "##button850_150". Boxes of one kind at the same whole pixel share a window.
    std::string name = "##" + std::string(id) + std::to_string(static_cast<int>(r.x)) + "_" + std::to_string(static_cast<int>(r.y));
    ImGui::Begin(name.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
    return true;
}

// ImGui wants End after each Begin, whatever Begin returned.
void endBox() {
    ImGui::End();
    ImGui::PopStyleVar(2);
}
}  // namespace

bool button(const Rect& r, std::string_view text) {
    if (!beginBox(r, "button")) return false;
    // ImGui reads this label up to a terminating zero, which a string_view need not have.
    std::string label(text);
    bool clicked = ImGui::Button(label.c_str(), {r.width, r.height});
    endBox();
    return clicked;
}

void label(const Rect& r, std::string_view text) {
    if (!beginBox(r, "label")) return;
    // The window has no padding, so the box's width is also where lines wrap.
    ImGui::PushTextWrapPos(r.width);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    endBox();
}

}  // namespace engine::gui
