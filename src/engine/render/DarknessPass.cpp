#include "engine/render/DarknessPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"

namespace engine {

void DarknessPass::setHoles(std::vector<LightHole> holes) {
    if (holes.size() > kMaxHoles) holes.resize(kMaxHoles);
    holes_ = std::move(holes);
}

float DarknessPass::darknessAt(Vec2 p) const {
    float k = 1;
    for (const LightHole& h : holes_) {
        float d = Vec2::distance(p, h.screen) - h.radius;
        float t = smoothLength_ > 0 ? std::clamp(d / smoothLength_, 0.0f, 1.0f) : (d > 0 ? 1.0f : 0.0f);
        k = std::min(k, t * t * (3 - 2 * t));
    }
    return k * std::clamp(color_.a, 0.0f, 1.0f);
}

void DarknessPass::draw(Painter& painter) {
    if (!painter.drawing() || color_.a <= 0) return;
    // The mask is worked out at half resolution and stretched; the rims are soft anyway.
    int w = (painter.width() + 1) / 2, h = (painter.height() + 1) / 2;
    auto u = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    uint8_t r = u(color_.r), g = u(color_.g), b = u(color_.b);
    float screenH = static_cast<float>(painter.height());
    painter.overlay(this, w, h, [&](uint8_t* pixels, int pitch) {
        for (int y = 0; y < h; ++y) {
            uint8_t* row = pixels + y * pitch;
            float sy = screenH - (static_cast<float>(y) + 0.5f) * 2;
            for (int x = 0; x < w; ++x) {
                uint8_t* p = row + x * 4;
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = u(darknessAt({(static_cast<float>(x) + 0.5f) * 2, sy}));
            }
        }
    });
}

}  // namespace engine
