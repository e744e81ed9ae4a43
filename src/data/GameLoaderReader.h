// Reading the attributes of one XML entry of the game's text assets for the start-up loader: the first
// missing or malformed attribute is remembered and every read after it gives a default, so one entry
// gives at most one error line. Made on the stack for each entry; also opens the assets' documents.
// Entries are read in the order their attributes are written, so each search starts where the last one
// found its attribute and comes round to the first when it must.
#pragma once

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kro::Common {

class GameLoaderReader {
public:
    // Loads the text asset at the resource path as an XML document. False when there is nothing to read:
    // no asset (the resources say so), an asset without elements, or one that is not XML (an error line).
    static bool openDocument(pugi::xml_document& doc, std::string_view path);

    static std::string_view trimmed(std::string_view s);
    // Every piece, empty ones included ("" gives one empty piece).
    static std::vector<std::string_view> split(std::string_view s, char separator);
    // The same pieces handed to fn one by one, in order, with nothing kept; fn returns false to stop.
    template <typename Fn>
    static void forEachPiece(std::string_view s, char separator, Fn&& fn) {
        for (size_t start = 0;;) {
            size_t end = s.find(separator, start);
            if (!fn(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) return;
            if (end == std::string_view::npos) return;
            start = end + 1;
        }
    }
    template <typename T>
    static std::optional<T> parseNumber(std::string_view s) {
        s = trimmed(s);
        if (s.starts_with('+')) s.remove_prefix(1);
        T value{};
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(value)) return std::nullopt;
        return value;
    }

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    void fail(std::string problem);

    pugi::xml_node child(pugi::xml_node node, const char* name);
    // The attribute's value; none (and the entry fails) when it is missing.
    std::optional<std::string_view> attribute(pugi::xml_node node, const char* name);
    std::string text(pugi::xml_node node, const char* name);
    std::vector<std::string> texts(pugi::xml_node node, const char* name, char separator = ',');
    int32_t integer(pugi::xml_node node, const char* name);
    double decimal(pugi::xml_node node, const char* name);
    std::vector<int32_t> integers(pugi::xml_node node, const char* name, char separator = ',');
    // The pieces of a value as integers; the entry fails on the first one that is not.
    std::vector<int32_t> integersOf(std::string_view value, const char* name, char separator = ',');
    // An integer that must be a member of the enumeration, none included, max excluded.
    template <typename E>
    E member(pugi::xml_node node, const char* name, E none, E max) {
        int32_t v = integer(node, name);
        if (ok() && (v < static_cast<int32_t>(none) || v >= static_cast<int32_t>(max)))
            fail("\"" + std::string(name) + "\" is no kind: " + std::to_string(v));
        return ok() ? static_cast<E>(v) : none;
    }
    // Up to three integers into a three-entry array.
    void threeIntegers(pugi::xml_node node, const char* name, std::array<int32_t, 3>& into);

private:
    pugi::xml_attribute find(pugi::xml_node node, const char* name);

    std::string problem_;
    pugi::xml_node searched_;    // the node the last search was in
    pugi::xml_attribute after_;  // and the attribute after the one it found (null: past the last)
};

}  // namespace kro::Common
