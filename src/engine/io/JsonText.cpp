#include "engine/io/JsonText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

namespace {

// What a letter outside a text does to the nesting; most letters do nothing and are passed over.
enum Letter : uint8_t { plain, quote, opens, closes };

constexpr std::array<Letter, 256> kLetters = [] {
    std::array<Letter, 256> letters{};
    letters['"'] = quote;
    letters['['] = letters['{'] = opens;
    letters[']'] = letters['}'] = closes;
    return letters;
}();

}  // namespace

size_t JsonText::depthOf(std::string_view text) {
    size_t depth = 0, deepest = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        switch (kLetters[static_cast<unsigned char>(*p++)]) {
            case plain:
                break;
            case quote:
                // The text ends at the first quote after an even number of backslashes (each pair is one
                // escaped backslash); memchr passes over the letters between.
                for (;;) {
                    const auto* q = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
                    if (!q) return deepest;  // a text that does not end: nothing after it nests
                    size_t backslashes = 0;
                    for (const char* b = q; b != p && b[-1] == '\\'; --b) ++backslashes;
                    p = q + 1;
                    if (backslashes % 2 == 0) break;
                }
                break;
            case opens:
                deepest = std::max(deepest, ++depth);
                break;
            case closes:
                if (depth > 0) --depth;
                break;
        }
    }
    return deepest;
}

std::optional<float> JsonText::finiteFloat(double d) {
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

void JsonText::checkDepth(std::string_view text) {
    if (const size_t depth = depthOf(text); depth > maxDepth)
        throw Error("the document nests " + std::to_string(depth) + " levels deep, more than the " +
                    std::to_string(maxDepth) + " allowed");
}

}  // namespace engine
