/*
 * Keeps the layer matrix as one 32-bit mask per layer, where bit b of mask a says whether the two
 * collide. All bits start set, and only layer 0 starts with a name.
 */
#include "engine/physics/CollisionLayers.h"

#include "engine/core/Log.h"

namespace engine {

CollisionLayers::CollisionLayers() {
    masks_.fill(0xFFFFFFFFu);
    names_[0] = "Default";
}

const std::string& CollisionLayers::name(int32_t layer) const {
    static const std::string none;
    return valid(layer) ? names_[static_cast<size_t>(layer)] : none;
}

void CollisionLayers::setName(int32_t layer, std::string name) {
    if (!valid(layer)) {
        log::warn("layer {} is out of range 0..{}; its name '{}' is not kept", layer, kCount - 1, name);
        return;
    }
    names_[static_cast<size_t>(layer)] = std::move(name);
}

int32_t CollisionLayers::layerOf(std::string_view name) const {
    // Unnamed layers hold empty names, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int32_t i = 0; i < kCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

bool CollisionLayers::collides(int32_t a, int32_t b) const {
    if (!valid(a) || !valid(b)) return true;
    return (masks_[static_cast<size_t>(a)] >> b) & 1u;
}

void CollisionLayers::setCollides(int32_t a, int32_t b, bool collide) {
    if (!valid(a) || !valid(b)) {
        log::warn("layers {} and {}: out of range 0..{}", a, b, kCount - 1);
        return;
    }
    // Both masks are written to keep the matrix symmetric: for layers 2 and 5, bit 5 of mask 2 and
    // bit 2 of mask 5.
    auto set = [collide](uint32_t& mask, int32_t bit) {
        if (collide)
            mask |= 1u << bit;
        else
            mask &= ~(1u << bit);
    };
    set(masks_[static_cast<size_t>(a)], b);
    set(masks_[static_cast<size_t>(b)], a);
    ++version_;
}

}  // namespace engine
