#include "engine/io/JsonText.h"

#include <cmath>
#include <limits>
#include <string>

namespace engine {

std::optional<float> JsonText::finiteFloat(double d) {
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::string JsonText::tooDeep() {
    return "the document nests deeper than the " + std::to_string(maxDepth) + " levels allowed";
}

}  // namespace engine
