/*
 * Lays out and paints the text; measuring and drawing share one layout builder, so the preferred
 * height matches the lines before any are dropped.
 */
#include "engine/ui/Text.h"

#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
int sizeOf(int32_t s) { return s > 0 ? s : 14; }
}

Text::Text() {
    m_color = {0.2f, 0.2f, 0.2f, 1};
    onMessage("setText", [this](const Value& v) { setText(valueAs<std::string>(v)); });
}

TextLayout Text::layout() const {
    Color base = drawColor();
    // The lines are built opaque because draw() hands the alpha to the painter separately.
    base.a = 1;
    // A wrap width of 0 means no wrapping, so a rectangle without width wraps at 1 instead.
    float wrap = m_horizontalOverflow == 0 ? std::max(1.0f, rectTransform().rect().width) : 0;
    return TextLayout::build(m_text, sizeOf(m_fontSize), wrap, m_richText, base, m_lineSpacing, m_fontStyle);
}

float Text::preferredWidth() const {
    return TextLayout::build(m_text, sizeOf(m_fontSize), 0, m_richText, {}, m_lineSpacing, m_fontStyle).width;
}

float Text::preferredHeight() const { return layout().height; }

void Text::draw(Painter& painter) {
    if (m_text.empty() || !painter.drawing()) return;
    TextLayout l = layout();
    Rect r = rectTransform().rect();
    if (m_verticalOverflow == 0 && l.lineHeight > 0) {
        // The small addition keeps a line that fits exactly when the division comes out as 2.9999
        // instead of 3.
        size_t fit = static_cast<size_t>(r.height / l.lineHeight + 1e-3f);
        if (l.lines.size() > fit) l.lines.resize(fit);
        l.height = l.lineHeight * static_cast<float>(l.lines.size());
    }
    // Alignment 5 gives column 2 and row 1: right, middle.
    int col = m_alignment % 3, row = m_alignment / 3;
    float top = row == 0 ? r.max().y : row == 1 ? r.center().y + l.height / 2 : r.y + l.height;
    painter.textLayout(l, {r.x, top}, sizeOf(m_fontSize), 1, col, r.width, drawColor().a, m_fontStyle);
}

}  // namespace engine::ui
