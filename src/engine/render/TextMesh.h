// Text drawn in the world: a font size in pixels (0: 16) scaled by the character size, so one font pixel
// is characterSize / 10 world units. The anchor places the text block around the object (upper left 0 ..
// lower right 8, as TextAnchor), the alignment lines it up inside the block (left 0, centre 1, right 2).
// Colour tags and line breaks work as in UI texts. Glyph metrics report the font's measures at the
// mesh's font size. A component; see WorldRenderer for the drawing order.
#pragma once

#include <string>

#include "engine/render/Font.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class TextMesh : public WorldRenderer {
public:
    std::string m_text;
    int32_t m_fontSize = 0;
    float m_characterSize = 1;
    int32_t m_anchor = 0;
    int32_t m_alignment = 0;
    Color m_color = Color::white();
    float m_lineSpacing = 1;
    bool m_richText = true;
    FontStyle m_fontStyle = FontStyle::normal;

    const std::string& text() const { return m_text; }
    void setText(std::string t) { m_text = std::move(t); }
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    int fontSize() const { return m_fontSize > 0 ? m_fontSize : 16; }
    // A character's box and advance in font pixels at the mesh's font size; false when the font lacks it.
    bool glyphMetrics(char32_t c, GlyphMetrics& out, FontStyle style = FontStyle::normal) const;
    // The text block's size in world units.
    Vec2 size() const;

    void draw(Painter& painter) override;
};

}  // namespace engine
