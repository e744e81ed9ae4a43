// The 32 object layers by name and which pairs of them collide. Owned by the physics world of an engine;
// every pair collides until told otherwise. A change takes effect at the next physics step.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class CollisionLayers {
public:
    static constexpr int32_t kCount = 32;

    CollisionLayers();

    // Empty for an unnamed or out-of-range layer.
    const std::string& name(int32_t layer) const;
    void setName(int32_t layer, std::string name);
    // The layer of that name, -1 when none has it.
    int32_t layerOf(std::string_view name) const;

    // Layers out of range collide with everything.
    bool collides(int32_t a, int32_t b) const;
    void setCollides(int32_t a, int32_t b, bool collide);
    // Bumped at every change of the matrix, so the world knows to filter its contacts again.
    uint32_t version() const { return version_; }

private:
    static bool valid(int32_t layer) { return layer >= 0 && layer < kCount; }
    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> masks_;
    uint32_t version_ = 0;
};

}  // namespace engine
