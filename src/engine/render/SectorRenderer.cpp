/*
 * Strokes only the arc when the line width is positive; zero or a negative width fills the sector.
 */
#include "engine/render/SectorRenderer.h"

#include "engine/render/Painter.h"

namespace engine {

void SectorRenderer::draw(Painter& painter) {
    if (m_lineWidth > 0)
        painter.strokeArc({}, m_radius, m_startAngle, m_sweep, m_color, m_lineWidth);
    else
        painter.fillSector({}, m_radius, m_startAngle, m_sweep, m_color);
}

}  // namespace engine
