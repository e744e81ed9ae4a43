// A sprite on the UI: simple (stretched over the rectangle), sliced (nine slices; the borders keep their
// pixel size) or filled (a part shown by fill amount, 0..1: horizontal from the left (origin 0) or right
// (1), vertical from the bottom (0) or top (1), or radial 360 from the bottom (0), right (1), top (2) or
// left (3), clockwise unless set otherwise). Without a sprite it draws its colour; a placeholder sprite
// draws its tint. A component.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { simple = 0, sliced = 1, filled = 2 };
enum class FillMethod { horizontal = 0, vertical = 1, radial360 = 2 };

class Image : public Graphic {
public:
    SpritePtr m_sprite;
    ImageType m_type = ImageType::simple;
    FillMethod m_fillMethod = FillMethod::horizontal;
    int32_t m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;

    const SpritePtr& sprite() const { return m_sprite; }
    void setSprite(SpritePtr s) { m_sprite = std::move(s); }
    ImageType type() const { return m_type; }
    void setType(ImageType t) { m_type = t; }
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float f) { m_fillAmount = clamp01(f); }
    // Sizes the rectangle to the sprite's pixels.
    void setNativeSize();

    Vec2 preferredSize() const override;
    // A simple image of a real sprite is drawn as the whole sprite over the rectangle; the others
    // through their mesh.
    void draw(Painter& painter) override;
    void populateMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) const override;
    const Sprite* meshSprite() const override { return m_sprite.get(); }
};

}  // namespace engine::ui
