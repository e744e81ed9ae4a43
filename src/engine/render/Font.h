// The game's typeface (one font file covers Chinese and English) at any pixel size: faces for drawing,
// glyph metrics, advances and line heights. One per process, opened on first use; a font that cannot be
// opened is logged once and measures and draws as nothing.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle { normal = 0, bold = 1, italic = 2, boldAndItalic = 3 };

// A glyph's box around the pen position (pixels, y up) and how far the pen moves.
struct GlyphMetrics {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    int width() const { return maxX - minX; }
    int height() const { return maxY - minY; }
};

class Font {
public:
    static Font& shared();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False when the font has no such glyph or could not be opened.
    bool glyph(char32_t c, int size, FontStyle style, GlyphMetrics& out);
    int advance(char32_t c, int size, FontStyle style = FontStyle::normal);
    int lineHeight(int size);
    int ascent(int size);
    // The face for drawing, or null.
    TTF_Font* face(int size, FontStyle style = FontStyle::normal);

    static constexpr const char* kFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

private:
    Font() = default;
    std::map<std::pair<int, int>, TTF_Font*> faces_;
    std::unordered_map<uint64_t, int> advances_;
    bool failed_ = false;
};

// Decodes one UTF-8 character at text[i] and moves i past it; bad bytes read as U+FFFD.
char32_t nextCodepoint(const std::string& text, size_t& i);

}  // namespace engine
