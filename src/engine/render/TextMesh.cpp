/*
 * Lays the text out unwrapped in font pixels and scales it to world units, building the layout
 * anew for each measurement and each drawing.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/Painter.h"
#include "engine/render/TextLayout.h"

namespace engine {

bool TextMesh::glyphMetrics(char32_t c, GlyphMetrics& out, FontStyle style) const {
    return Font::shared().glyph(c, fontSize(), style, out);
}

Vec2 TextMesh::size() const {
    TextLayout l = TextLayout::build(m_text, fontSize(), 0, m_richText, m_color, m_lineSpacing, m_fontStyle);
    float k = m_characterSize / 10;
    return {l.width * k, l.height * k};
}

void TextMesh::draw(Painter& painter) {
    if (m_text.empty()) return;
    TextLayout l = TextLayout::build(m_text, fontSize(), 0, m_richText, m_color, m_lineSpacing, m_fontStyle);
    float k = m_characterSize / 10;
    float w = l.width * k, h = l.height * k;
    // Anchor 4 gives column 1 and row 1, so the top left is (-w / 2, h / 2) and the block is
    // centred on the object.
    int col = m_anchor % 3, row = m_anchor / 3;
    Vec2 topLeft{-w * static_cast<float>(col) / 2, h * static_cast<float>(row) / 2};
    painter.textLayout(l, topLeft, fontSize(), k, m_alignment, w, 1, m_fontStyle);
}

}  // namespace engine
