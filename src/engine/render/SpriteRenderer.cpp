/*
 * Sizes a sprite in world units and hands the painter a rectangle placed so that the pivot falls
 * on the object's own origin.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Painter.h"

namespace engine {

Vec2 SpriteRenderer::size() const {
    if (m_drawMode == SpriteDrawMode::sliced || !m_sprite) return m_size;
    return m_sprite->size() / m_sprite->pixelsPerUnit();
}

void SpriteRenderer::draw(Painter& painter) {
    if (!m_sprite) return;
    Vec2 s = size();
    Vec2 pivot = m_sprite->pivot();
    // A sprite 2 units wide with pivot x 0.25 starts at -0.5, or at -1.5 when flipped.
    Vec2 origin{-s.x * (m_flipX ? 1 - pivot.x : pivot.x), -s.y * (m_flipY ? 1 - pivot.y : pivot.y)};
    Rect dest{origin.x, origin.y, s.x, s.y};
    if (m_drawMode == SpriteDrawMode::sliced)
        painter.slicedSprite(*m_sprite, dest, m_color, 1 / m_sprite->pixelsPerUnit());
    else
        painter.sprite(*m_sprite, dest, m_color, m_flipX, m_flipY);
}

}  // namespace engine
