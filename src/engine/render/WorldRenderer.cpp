/*
 * Ranks world renderers by sorting layer name and enters them in the engine's Renderer while they
 * are enabled.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// The position here is the drawing rank, lowest first. "Default" has to stay at 0, where
// sortingLayerIndex sends unknown names.
constexpr std::string_view kLayers[] = {"Default", "top"};
}

int WorldRenderer::layerIndex(std::string_view name) {
    for (size_t i = 0; i < std::size(kLayers); ++i)
        if (kLayers[i] == name) return static_cast<int>(i);
    return -1;
}

void WorldRenderer::setSortingLayerName(std::string name) {
    if (layerIndex(name) < 0) log::warn("{}: unknown sorting layer '{}', drawn on Default", gameObject().path(), name);
    m_sortingLayerName = std::move(name);
}

// An unknown name gives -1, raised here to 0.
int WorldRenderer::sortingLayerIndex() const { return std::max(0, layerIndex(m_sortingLayerName)); }

void WorldRenderer::onEnable() {
    if (Renderer* r = engine().system<Renderer>()) r->addWorldRenderer(this);
}

// Without a Renderer system both hooks do nothing.
void WorldRenderer::onDisable() {
    if (Renderer* r = engine().system<Renderer>()) r->removeWorldRenderer(this);
}

}  // namespace engine
