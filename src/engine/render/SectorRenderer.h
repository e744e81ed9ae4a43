// Draws a sector of a disc at its object, in the object's space: filled, or only its round edge as a
// line of m_lineWidth pixels. The sector starts at m_startAngle (degrees from the object's +x,
// counterclockwise) and spans m_sweep degrees; the object's scale and rotation size and turn it. Aim
// cones and range marks are made of these. A component; see WorldRenderer for the drawing order.
#pragma once

#include "engine/render/WorldRenderer.h"

namespace engine {

class SectorRenderer : public WorldRenderer {
public:
    float m_radius = 1;      // world units before the object's scale
    float m_startAngle = 0;  // degrees
    float m_sweep = 360;     // degrees, 0..360
    float m_lineWidth = 0;   // pixels; 0 fills the sector
    Color m_color = Color::white();

    float sweep() const { return m_sweep; }
    void setSweep(float degrees) { m_sweep = degrees; }
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }

    void draw(Painter& painter) override;
};

}  // namespace engine
