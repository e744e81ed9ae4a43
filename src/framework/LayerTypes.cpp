#include "framework/LayerTypes.h"

#include <array>
#include <vector>

namespace kro {

namespace {

// Made on first use, so blocks of any file may join before main.
std::vector<LayerTypes::Block>& blocks(Layer layer) {
    static std::array<std::vector<LayerTypes::Block>, 3> lists;
    return lists[static_cast<size_t>(layer)];
}

}  // namespace

LayerTypes::LayerTypes(Layer layer, Block block) { blocks(layer).push_back(block); }

void LayerTypes::registerLayer(Layer layer, engine::ComponentRegistry& reg) {
    for (Block block : blocks(layer)) block(reg);
}

}  // namespace kro
