// Text broken into lines of coloured runs at a pixel size: colour tags (<color=#DC143C>..</color>,
// <color=#RRGGBBAA>, or a colour name), line breaks, and wrapping at a width (between words, and between
// any two Chinese characters). Used by UI texts and world text meshes. A value type.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    float x = 0;      // from the line's left edge, pixels
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;  // pixels, line spacing included
    float width = 0;       // the widest line
    float height = 0;      // every line

    // wrapWidth <= 0: no wrapping.
    static TextLayout build(std::string_view text, int size, float wrapWidth, bool richText, Color base,
                            float lineSpacing = 1, FontStyle style = FontStyle::normal);
};

// The text without its colour tags (what a reader sees).
std::string stripColorTags(std::string_view text);

}  // namespace engine
