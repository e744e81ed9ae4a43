// Draws a sprite at its object: simple (the sprite's own size, pixels per unit) or nine-sliced at a size
// in world units. Colour multiplies the sprite (alpha included); flips mirror it about its pivot.
// A component; see WorldRenderer for the drawing order.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

enum class SpriteDrawMode { simple = 0, sliced = 1 };

class SpriteRenderer : public WorldRenderer {
public:
    SpritePtr m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false, m_flipY = false;
    SpriteDrawMode m_drawMode = SpriteDrawMode::simple;
    Vec2 m_size{1, 1};  // world units, for sliced drawing

    const SpritePtr& sprite() const { return m_sprite; }
    void setSprite(SpritePtr s) { m_sprite = std::move(s); }
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    bool flipX() const { return m_flipX; }
    void setFlipX(bool f) { m_flipX = f; }
    bool flipY() const { return m_flipY; }
    void setFlipY(bool f) { m_flipY = f; }
    // World units: the set size when sliced, else the sprite's own.
    Vec2 size() const;
    void setSize(Vec2 worldUnits) { m_size = worldUnits; }

    void draw(Painter& painter) override;
};

}  // namespace engine
