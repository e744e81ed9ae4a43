// Text on the UI: a font size in canvas units, a colour, an alignment inside the rectangle (upper left 0 ..
// lower right 8, as TextAnchor), wrapping at the rectangle's width (horizontalOverflow 0) or not (1),
// line breaks, line spacing and colour tags (<color=#DC143C>..</color>). Lines below the rectangle are
// drawn (verticalOverflow 1) or dropped (0). Preferred width is the widest line unwrapped, preferred
// height the height of the text wrapped at the current width. A component.
#pragma once

#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {
struct TextLayout;
}

namespace engine::ui {

class Text : public Graphic {
public:
    std::string m_text;
    int32_t m_fontSize = 14;
    int32_t m_alignment = 0;
    int32_t m_horizontalOverflow = 0;
    int32_t m_verticalOverflow = 1;
    float m_lineSpacing = 1;
    bool m_richText = true;
    FontStyle m_fontStyle = FontStyle::normal;

    Text();

    const std::string& text() const { return m_text; }
    void setText(std::string t) { m_text = std::move(t); }
    int32_t fontSize() const { return m_fontSize; }
    void setFontSize(int32_t s) { m_fontSize = s; }
    int32_t alignment() const { return m_alignment; }
    void setAlignment(int32_t a) { m_alignment = a; }

    float preferredWidth() const;
    float preferredHeight() const;
    Vec2 preferredSize() const override { return {preferredWidth(), preferredHeight()}; }
    // The lines as drawn at the current size.
    TextLayout layout() const;

    void draw(Painter& painter) override;
};

}  // namespace engine::ui
