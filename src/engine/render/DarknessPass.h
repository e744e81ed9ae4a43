// Night over the camera's image: the darkness colour (its alpha is the strength) everywhere except in up to
// nine round light holes, whose rims soften over smoothLength pixels outside their radius. Holes are in
// screen pixels (bottom left origin); further holes are ignored. A component on the camera's object,
// drawn after the camera's world renderers and before the UI.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Painter;

struct LightHole {
    Vec2 screen;   // centre, pixels
    float radius;  // pixels
};

class DarknessPass final : public Component {
public:
    static constexpr size_t kMaxHoles = 9;

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float smoothLength() const { return smoothLength_; }
    void setSmoothLength(float pixels) { smoothLength_ = pixels; }
    const std::vector<LightHole>& holes() const { return holes_; }
    void setHoles(std::vector<LightHole> holes);

    // How dark a screen point is, 0..1 times the colour's alpha.
    float darknessAt(Vec2 screen) const;
    // Over the painter's screen; the mask is worked out again only when the colour, the holes or the
    // screen changed since the last frame.
    void draw(Painter& painter);
    // The mask, w x h RGBA rows from the top over a screen h pixels high (BGRA when `bgra`): the colour,
    // and as alpha darknessAt each pixel's centre (what draw copies over the screen).
    void fillMask(uint8_t* pixels, int pitch, int w, int h, float screenH, bool bgra = false) const;

private:
    Color color_{0, 0, 0, 0};
    float smoothLength_ = 20;
    std::vector<LightHole> holes_;
};

}  // namespace engine
