/*
 * Connects rendering to the rest of the engine in two separate steps. One fills the process-wide
 * component registry with the render components, pairing each field's name with a member pointer
 * or a custom reader. The other works on a single Engine: it picks a back-end from the options,
 * hands it to a new Renderer, then adds the UI systems and the GUI pass that refers to that
 * Renderer.
 */
#include <memory>

#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiPass.h"
#include "engine/render/Camera.h"
#include "engine/render/DarknessPass.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/render/SectorRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiTypes.h"

namespace engine {

namespace {
// A base class's field as a field of the registered type.
template <typename C, typename B, typename M>
M C::*member(M B::*field) {
    // A pointer to an inherited member has the declaring class in its type, even when written as
    // &SpriteRenderer::m_sortingOrder. The cast puts the registered class there instead; it
    // compiles only when B is an unambiguous, non-virtual base of C.
    return static_cast<M C::*>(field);
}
}  // namespace

void registerRenderTypes() {
    auto& reg = ComponentRegistry::global();
    reg.add<Camera>("Camera")
        .field("m_orthographicSize", &Camera::m_orthographicSize)
        .field("m_backgroundColor", &Camera::m_backgroundColor)
        .custom("m_viewport", [](Camera& c, const nlohmann::json& v, FieldContext& ctx) {
            std::vector<float> r;
            readField(v, r, ctx);
            if (r.size() != 4) ctx.fail("expected [x, y, width, height]");
            // The order is x, y, width, height: [0.5, 0, 0.5, 1] gives x 0.5, y 0, width 0.5 and
            // height 1.
            c.m_viewport = {r[0], r[1], r[2], r[3]};
        });
    // Registered by name alone, with no fields to read.
    reg.add<DarknessPass>("DarknessPass");
    reg.add<SectorRenderer>("SectorRenderer")
        .field("m_radius", &SectorRenderer::m_radius)
        .field("m_startAngle", &SectorRenderer::m_startAngle)
        .field("m_sweep", &SectorRenderer::m_sweep)
        .field("m_lineWidth", &SectorRenderer::m_lineWidth)
        .field("m_color", &SectorRenderer::m_color)
        .field("m_sortingLayerName", member<SectorRenderer>(&WorldRenderer::m_sortingLayerName))
        .field("m_sortingOrder", member<SectorRenderer>(&WorldRenderer::m_sortingOrder));
    reg.add<SpriteRenderer>("SpriteRenderer")
        .field("m_sprite", &SpriteRenderer::m_sprite)
        .field("m_color", &SpriteRenderer::m_color)
        .field("m_flipX", &SpriteRenderer::m_flipX)
        .field("m_flipY", &SpriteRenderer::m_flipY)
        .field("m_drawMode", &SpriteRenderer::m_drawMode)
        .field("m_size", &SpriteRenderer::m_size)
        .field("m_sortingLayerName", member<SpriteRenderer>(&WorldRenderer::m_sortingLayerName))
        .field("m_sortingOrder", member<SpriteRenderer>(&WorldRenderer::m_sortingOrder));
    reg.add<TextMesh>("TextMesh")
        .field("m_text", &TextMesh::m_text)
        .field("m_fontSize", &TextMesh::m_fontSize)
        .field("m_characterSize", &TextMesh::m_characterSize)
        .field("m_anchor", &TextMesh::m_anchor)
        .field("m_alignment", &TextMesh::m_alignment)
        .field("m_color", &TextMesh::m_color)
        .field("m_lineSpacing", &TextMesh::m_lineSpacing)
        .field("m_richText", &TextMesh::m_richText)
        .field("m_fontStyle", &TextMesh::m_fontStyle)
        .field("m_sortingLayerName", member<TextMesh>(&WorldRenderer::m_sortingLayerName))
        .field("m_sortingOrder", member<TextMesh>(&WorldRenderer::m_sortingOrder));
    ui::registerUiTypes();
}

void installRenderSystems(Engine& engine, const Options& options) {
    std::unique_ptr<RenderBackend> backend;
    if (!options.headless) backend = SdlWindowBackend::open(960, 540, App::cachePath() / "software-window");
    // Reached with no back-end in two cases: the window did not open, or the run is headless. A
    // headless run gets an offscreen target only if a screenshot is wanted; otherwise the pointer
    // stays null and the Renderer is built with that.
    if (!backend && (!options.headless || !options.screenshot.empty())) backend = std::make_unique<OffscreenBackend>();
    // Ownership moves to the engine; the raw pointer is kept for the steps below.
    Renderer* renderer = engine.addSystem(std::make_unique<Renderer>(engine, std::move(backend)));
    if (!options.screenshot.empty()) renderer->setCaptureFrames(true);
    ui::installUiSystems(engine);
    // Takes the Renderer by reference, so it can only be built once that system exists.
    engine.addSystem(std::make_unique<gui::GuiPass>(*renderer));
}

}  // namespace engine
