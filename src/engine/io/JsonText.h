// Reading JSON that comes from a file or a player: the nesting is bounded, so that neither the parser's
// callers nor an error line that prints a value can run out of stack on a hostile document, and numbers
// meant as whole numbers are checked for being whole and in range. Stateless.
//
//   auto doc = engine::JsonText::parse(text);            // throws JsonText::Error
//   if (auto n = engine::JsonText::int32(doc["count"])) use(*n);
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine {

class JsonText {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Arrays and objects nest at most this deep; the game's own files stay far below it.
    static constexpr size_t maxDepth = 64;

    // The document; throws Error when the text is not JSON or nests deeper than maxDepth.
    template <class Json = nlohmann::json>
    static Json parse(std::string_view text) {
        checkDepth(text);
        try {
            return Json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            throw Error(e.what());
        }
    }

    // The deepest nesting of arrays and objects in the text (strings skipped).
    static size_t depthOf(std::string_view text);

    // The value as an int32 when it is a whole number (not one with a fraction or exponent) that an int32
    // holds; none otherwise.
    template <class Json>
    static std::optional<int32_t> int32(const Json& v) {
        if (v.is_number_unsigned()) {
            const auto n = v.template get<uint64_t>();
            if (n <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int32_t>(n);
        } else if (v.is_number_integer()) {
            const auto n = v.template get<int64_t>();
            if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
        }
        return std::nullopt;
    }

    // The value as a float when it is a number that a float holds (finite, within the float range);
    // none otherwise.
    template <class Json>
    static std::optional<float> float32(const Json& v) {
        if (!v.is_number()) return std::nullopt;
        return finiteFloat(v.template get<double>());
    }

private:
    static void checkDepth(std::string_view text);
    static std::optional<float> finiteFloat(double d);
};

}  // namespace engine
