/*
 * Turns a string into measured, coloured lines in two passes: glyphsOf resolves the colour tags
 * into a flat list of glyphs, each with its own colour and advance, then build cuts that list into
 * ranges and merges neighbours of equal colour into runs. Wrapping works on glyph indexes, so a
 * resolved tag takes no width and cannot be split by a line break. stripColorTags reads tags
 * through the same readTag, so it drops what the layout resolves, and a tag that does not parse
 * stays as text in both.
 */
#include "engine/render/TextLayout.h"

#include <cstdlib>

namespace engine {

namespace {
struct Glyph {
    char32_t c;
    std::string bytes;
    Color color;
    float advance;
};

bool parseHex(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    // The digits are checked first because strtol would quietly stop at a bad one. "80" gives 128
    // / 255, about 0.5.
    auto byte = [&](size_t i) { return static_cast<float>(std::strtol(std::string(hex.substr(i, 2)).c_str(), nullptr, 16)) / 255.0f; };
    out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
    return true;
}

bool parseColour(std::string_view v, Color& out) {
    // Quotes come off before the '#' test, so quoted and bare values read alike.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') return parseHex(v.substr(1), out);
    struct Named { std::string_view name; Color c; };
    static const Named names[] = {{"red", {1, 0, 0, 1}},   {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},
                                  {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
                                  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}};
    for (auto& n : names)
        if (n.name == v) {
            out = n.c;
            return true;
        }
    return false;
}

// Reads the tag at text[i] ('<'); on success moves i past it.
enum class Tag { none, open, close };
Tag readTag(std::string_view text, size_t& i, Color& colour) {
    if (text.substr(i, 8) == "</color>") {
        i += 8;
        return Tag::close;
    }
    if (text.substr(i, 7) != "<color=") return Tag::none;
    // For "<color=red>" at 0 the '>' is at 10, so the value is the 3 characters from 7.
    size_t end = text.find('>', i);
    if (end == std::string_view::npos || !parseColour(text.substr(i + 7, end - i - 7), colour)) return Tag::none;
    i = end + 1;
    return Tag::open;
}

bool isWide(char32_t c) { return c >= 0x2E80; }

std::vector<Glyph> glyphsOf(std::string_view text, int size, bool rich, Color base, FontStyle style) {
    std::vector<Glyph> out;
    // The base colour is never popped, so back() stays valid; an unmatched closing tag falls
    // through and is kept as text.
    std::vector<Color> stack{base};
    std::string s(text);
    Font& font = Font::shared();
    for (size_t i = 0; i < s.size();) {
        if (rich && s[i] == '<') {
            Color c;
            size_t at = i;
            Tag t = readTag(s, at, c);
            if (t == Tag::open) {
                stack.push_back(c);
                i = at;
                continue;
            }
            if (t == Tag::close && stack.size() > 1) {
                stack.pop_back();
                i = at;
                continue;
            }
        }
        size_t start = i;
        char32_t c = nextCodepoint(s, i);
        float adv = c == '\n' ? 0 : static_cast<float>(font.advance(c, size, style));
        out.push_back({c, s.substr(start, i - start), stack.back(), adv});
    }
    return out;
}
}  // namespace

std::string stripColorTags(std::string_view text) {
    std::string out;
    // Stands in for the colour stack of glyphsOf.
    int depth = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            Color c;
            size_t at = i;
            Tag t = readTag(text, at, c);
            if (t == Tag::open || (t == Tag::close && depth > 0)) {
                depth += t == Tag::open ? 1 : -1;
                i = at;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

TextLayout TextLayout::build(std::string_view text, int size, float wrapWidth, bool richText, Color base,
                             float lineSpacing, FontStyle style) {
    TextLayout layout;
    layout.lineHeight = static_cast<float>(Font::shared().lineHeight(size)) * lineSpacing;
    std::vector<Glyph> glyphs = glyphsOf(text, size, richText, base, style);

    // Lines as ranges of glyphs; a break at a space drops the space.
    std::vector<std::pair<size_t, size_t>> ranges;
    // SIZE_MAX means that the current line has no space to break at yet.
    size_t lineStart = 0, lastBreak = SIZE_MAX;
    float width = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.c == '\n') {
            ranges.emplace_back(lineStart, i);
            lineStart = i + 1;
            lastBreak = SIZE_MAX;
            width = 0;
            continue;
        }
        // A space may hang over the edge rather than start a line, and a glyph wider than
        // wrapWidth still gets placed, because the first glyph of a line is never wrapped.
        if (wrapWidth > 0 && i > lineStart && width + g.advance > wrapWidth && g.c != ' ') {
            // With advances of 10 and a wrap width of 40, "ab cd" overflows at 'd'; the cut goes
            // back to the space at 2, the new line starts at 3 and its width restarts at 10 for
            // the 'c' already passed.
            size_t cut = isWide(g.c) || isWide(glyphs[i - 1].c) || lastBreak == SIZE_MAX ? i : lastBreak;
            ranges.emplace_back(lineStart, cut);
            lineStart = cut < glyphs.size() && glyphs[cut].c == ' ' ? cut + 1 : cut;
            lastBreak = SIZE_MAX;
            width = 0;
            for (size_t k = lineStart; k < i; ++k) width += glyphs[k].advance;
        }
        if (g.c == ' ') lastBreak = i;
        width += g.advance;
    }
    // Added even when empty, so empty text has one line and a final newline opens another.
    ranges.emplace_back(lineStart, glyphs.size());

    for (auto [from, to] : ranges) {
        TextLine line;
        for (size_t i = from; i < to; ++i) {
            const Glyph& g = glyphs[i];
            // A run's x is the line's width so far, so it starts where the run before it ends.
            if (line.runs.empty() || !(line.runs.back().color == g.color)) line.runs.push_back({"", g.color, line.width, 0});
            line.runs.back().text += g.bytes;
            line.runs.back().width += g.advance;
            line.width += g.advance;
        }
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    }
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

}  // namespace engine
