/*
 * Opens SDL_ttf faces on demand, one for each size and style, and answers layout's questions from
 * them. Metrics, advances and line heights all go through face(), which caches what it opens and
 * stops trying after the first failure. The UTF-8 decoder at the end is independent of this state.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Font& Font::shared() {
    static Font font;
    return font;
}

Font::~Font() {
    for (auto& [key, face] : faces_) TTF_CloseFont(face);
    // Faces must be closed before the library shuts down; without any, face() has already shut it
    // down or never started it.
    if (!faces_.empty()) TTF_Quit();
}

TTF_Font* Font::face(int size, FontStyle style) {
    size = std::clamp(size, 1, 500);
    auto key = std::make_pair(size, static_cast<int>(style));
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    // Checked after the cache, so faces opened before a failure stay usable.
    if (failed_) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error("fonts are not available: {}", TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(kFile, size);
    if (!f) {
        log::error("the font {} could not be opened: {}", kFile, TTF_GetError());
        failed_ = true;
        if (faces_.empty()) TTF_Quit();
        return nullptr;
    }
    TTF_SetFontKerning(f, 0);  // layout sums advances; drawing must agree with it
    TTF_SetFontStyle(f, static_cast<int>(style));
    faces_[key] = f;
    return f;
}

bool Font::glyph(char32_t c, int size, FontStyle style, GlyphMetrics& out) {
    TTF_Font* f = face(size, style);
    if (!f || !TTF_GlyphIsProvided32(f, c)) return false;
    return TTF_GlyphMetrics32(f, c, &out.minX, &out.maxX, &out.minY, &out.maxY, &out.advance) == 0;
}

int Font::advance(char32_t c, int size, FontStyle style) {
    // The style takes the low 4 bits, the size the next 12, and the character starts at bit 24:
    // 'A' at 32 bold is (65 << 24) | 512 | 1. Missing glyphs are cached too, as 0.
    uint64_t key = (static_cast<uint64_t>(c) << 24) | (static_cast<uint64_t>(size & 0xfff) << 4) |
                   static_cast<uint64_t>(style);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    GlyphMetrics m;
    int a = glyph(c, size, style, m) ? m.advance : 0;
    advances_[key] = a;
    return a;
}

int Font::lineHeight(int size) {
    TTF_Font* f = face(size);
    return f ? TTF_FontLineSkip(f) : size;
}

int Font::ascent(int size) {
    TTF_Font* f = face(size);
    return f ? TTF_FontAscent(f) : size;
}

char32_t nextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // The lead byte tells how many bytes follow: 0xE4 >> 4 is 14, so two. Stray continuation bytes
    // give -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = extra == 0 ? b : b & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + static_cast<size_t>(k));
        if ((n & 0xc0) != 0x80) {
            // Only the lead byte is skipped, so a valid character right after it is still read.
            ++i;
            return 0xFFFD;
        }
        // Each following byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        c = (c << 6) | (n & 0x3f);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace engine
