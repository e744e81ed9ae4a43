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
#include <string>
#include <string_view>

namespace engine {

class JsonText {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Arrays and objects nest at most this deep; the game's own files stay far below it.
    static constexpr size_t maxDepth = 64;

    // The document; throws Error when the text is not JSON or nests deeper than maxDepth. The depth is
    // counted while the library builds the document, which stops at the first level too deep.
    template <class Json = nlohmann::json>
    static Json parse(std::string_view text) {
        Json doc;
        try {
            DepthBound<Json> builder(doc);
            if (!Json::sax_parse(text.begin(), text.end(), &builder)) throw Error(tooDeep());
        } catch (const nlohmann::json::exception& e) {
            throw Error(e.what());
        }
        return doc;
    }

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
    // The library's own document builder, refusing an array or object that would open one level deeper
    // than maxDepth (the parse then ends with false). The library throws its errors from parse_error.
    template <class Json>
    class DepthBound {
    public:
        explicit DepthBound(Json& doc) : dom_(doc, true) {}
        bool null() { return dom_.null(); }
        bool boolean(bool b) { return dom_.boolean(b); }
        bool number_integer(typename Json::number_integer_t n) { return dom_.number_integer(n); }
        bool number_unsigned(typename Json::number_unsigned_t n) { return dom_.number_unsigned(n); }
        bool number_float(typename Json::number_float_t n, const typename Json::string_t& s) {
            return dom_.number_float(n, s);
        }
        bool string(typename Json::string_t& s) { return dom_.string(s); }
        bool binary(typename Json::binary_t& b) { return dom_.binary(b); }
        bool start_object(std::size_t n) { return ++depth_ <= maxDepth && dom_.start_object(n); }
        bool key(typename Json::string_t& k) { return dom_.key(k); }
        bool end_object() {
            --depth_;
            return dom_.end_object();
        }
        bool start_array(std::size_t n) { return ++depth_ <= maxDepth && dom_.start_array(n); }
        bool end_array() {
            --depth_;
            return dom_.end_array();
        }
        template <class Exception>
        bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
            return dom_.parse_error(at, token, e);
        }

    private:
        nlohmann::detail::json_sax_dom_parser<Json> dom_;
        size_t depth_ = 0;
    };

    static std::string tooDeep();
    static std::optional<float> finiteFloat(double d);
};

}  // namespace engine
