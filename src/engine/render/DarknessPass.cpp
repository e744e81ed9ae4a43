#include "engine/render/DarknessPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    // The mask is worked out at the screen's resolution and copied pixel for pixel: stretching a smaller
    // one costs more than working out the pixels that its holes reach.
    const int w = painter.width(), h = painter.height();
    const float screenH = static_cast<float>(painter.height());
    // What the mask is made of: while none of it changes, the image of the last frame is shown again.
    uint64_t stamp = 14695981039346656037ull;
    auto mix = [&](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        stamp = (stamp ^ bits) * 1099511628211ull;
    };
    for (float v : {color_.r, color_.g, color_.b, color_.a, smoothLength_, screenH}) mix(v);
    mix(static_cast<float>(w));
    for (const LightHole& hole : holes_) mix(hole.screen.x), mix(hole.screen.y), mix(hole.radius);
    painter.overlay(this, w, h, stamp,
                    [&](uint8_t* pixels, int pitch, bool bgra) { fillMask(pixels, pitch, w, h, screenH, bgra); });
}

void DarknessPass::fillMask(uint8_t* pixels, int pitch, int w, int h, float screenH, bool bgra) const {
    auto u = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    const uint8_t r = u(bgra ? color_.b : color_.r), g = u(color_.g), b = u(bgra ? color_.r : color_.b);
    // Away from every hole the mask is the colour at its full strength, darknessAt's value there; only
    // the pixels a hole's rim reaches are worked out, with the holes that reach them (a hole that does
    // not reach a pixel leaves its value as it is, so the sums are darknessAt's exactly).
    const float strength = std::clamp(color_.a, 0.0f, 1.0f);
    const uint8_t full = u(1 * strength);
    struct Reach {
        const LightHole* hole;
        int x0, x1, y0, y1;  // the mask's pixels it may reach, inclusive
    };
    std::vector<Reach> reaches;
    for (const LightHole& hole : holes_) {
        const float out = hole.radius + std::max(smoothLength_, 0.0f) + 4;  // pixels, with room for rounding
        // Pixel (x, y) of the mask has its centre at (x + 0.5, screenH - (y + 0.5)).
        auto column = [](float sx) { return sx - 0.5f; };
        auto row = [&](float sy) { return screenH - sy - 0.5f; };
        const float fx0 = std::floor(column(hole.screen.x - out)), fx1 = std::ceil(column(hole.screen.x + out));
        const float fy0 = std::floor(row(hole.screen.y + out)), fy1 = std::ceil(row(hole.screen.y - out));
        if (!(fx1 >= 0 && fy1 >= 0 && fx0 < static_cast<float>(w) && fy0 < static_cast<float>(h))) continue;
        reaches.push_back({&hole, static_cast<int>(std::max(fx0, 0.0f)), static_cast<int>(std::min(fx1, w - 1.0f)),
                           static_cast<int>(std::max(fy0, 0.0f)), static_cast<int>(std::min(fy1, h - 1.0f))});
    }
    std::vector<uint8_t> plain(static_cast<size_t>(w) * 4);
    for (size_t i = 0; i < plain.size(); i += 4) plain[i] = r, plain[i + 1] = g, plain[i + 2] = b, plain[i + 3] = full;
    std::vector<const LightHole*> here;
    for (int y = 0; y < h; ++y) {
        uint8_t* line = pixels + static_cast<ptrdiff_t>(y) * pitch;
        std::memcpy(line, plain.data(), plain.size());  // the plain colour, before the holes
        const float sy = screenH - (static_cast<float>(y) + 0.5f);
        for (const Reach& reach : reaches) {
            if (y < reach.y0 || y > reach.y1) continue;
            for (int x = reach.x0; x <= reach.x1; ++x) {
                const Vec2 at{static_cast<float>(x) + 0.5f, sy};
                here.clear();
                for (const Reach& other : reaches)
                    if (y >= other.y0 && y <= other.y1 && x >= other.x0 && x <= other.x1) here.push_back(other.hole);
                // Worked out once, by the first hole (in order) whose reach holds the pixel.
                if (here.front() != reach.hole) continue;
                float k = 1;
                for (const LightHole* hole : here) {
                    const float d = Vec2::distance(at, hole->screen) - hole->radius;
                    const float t =
                        smoothLength_ > 0 ? std::clamp(d / smoothLength_, 0.0f, 1.0f) : (d > 0 ? 1.0f : 0.0f);
                    k = std::min(k, t * t * (3 - 2 * t));
                }
                line[x * 4 + 3] = u(k * strength);
            }
        }
    }
}

}  // namespace engine
