#include "engine/io/JsonText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

size_t JsonText::depthOf(std::string_view text) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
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
