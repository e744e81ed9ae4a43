// Base of everything drawn in the world: sprites, text meshes, skeletons and any component that draws
// placeholder shapes. The render pass draws world renderers by sorting layer ("Default" below "top"),
// then by sorting order, then in the order they were enabled. draw() is called with the painter's
// transform set to the object's local space (world units, origin at the object); see Painter.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class Painter;

class WorldRenderer : public Component {
public:
    std::string m_sortingLayerName = "Default";
    int32_t m_sortingOrder = 0;

    const std::string& sortingLayerName() const { return m_sortingLayerName; }
    // Unknown layer names draw on "Default", with a warning.
    void setSortingLayerName(std::string name);
    int32_t sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int32_t order) { m_sortingOrder = order; }
    // The layer's place in the drawing order.
    int sortingLayerIndex() const;
    static int layerIndex(std::string_view name);

    virtual void draw(Painter& painter) = 0;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Renderer;
    static constexpr size_t kUnlisted = ~size_t{0};
    uint64_t sequence_ = 0;
    size_t listed_ = kUnlisted;  // its place in the renderer's list
};

}  // namespace engine
