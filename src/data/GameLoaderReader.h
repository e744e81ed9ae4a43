// Reading the attributes of one XML entry of the game's text assets for the start-up loader: the first
// missing or malformed attribute is remembered and every read after it gives a default, so one entry
// gives at most one error line. Made on the stack for each entry; also opens the assets' documents.
// Entries are read in the order their attributes are written, so each search starts where the last one
// found its attribute and comes round to the first when it must. Attributes are named by string literals,
// whose letters the compiler knows: the attribute after the last one found is compared with them in line.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kro::Common {

class GameLoaderReader {
public:
    // Loads the text asset at the resource path as an XML document. False when there is nothing to read:
    // no asset (the resources say so), an asset without elements, or one that is not XML (an error line).
    static bool openDocument(pugi::xml_document& doc, std::string_view path);

    // How many children the node has, whatever their names: the room to reserve for its entries.
    static size_t childCount(pugi::xml_node node);
    // Adds the entry to a table that the files list mostly in ascending key order: the place after the
    // last entry is tried first, which needs no search down the tree when the key comes after them all.
    // False, with the table unchanged, when the key is there already.
    template <typename Map, typename Key, typename Value>
    static bool addInKeyOrder(Map& map, Key&& key, Value&& value) {
        const size_t before = map.size();
        map.emplace_hint(map.end(), std::forward<Key>(key), std::forward<Value>(value));
        return map.size() != before;
    }
    // An element's or attribute's name as the reads take it: a string literal.
    template <size_t N>
    using Name = char[N];

    // The node's children of that name handed to fn one by one, in order; fn returns false to stop. The
    // library's named range does the same with more calls into it.
    template <size_t N, typename Fn>
    static void forEachChild(pugi::xml_node node, const Name<N>& name, Fn&& fn) {
        for (pugi::xml_node c = node.first_child(); bitsOf(c) != 0; c = c.next_sibling())
            if (named(c.name(), name) && !fn(c)) return;
    }

    static std::string_view trimmed(std::string_view s) {
        auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!s.empty() && space(s.front())) s.remove_prefix(1);
        while (!s.empty() && space(s.back())) s.remove_suffix(1);
        return s;
    }
    // The pieces of s between separators, empty ones included ("" gives one empty piece), handed to fn one
    // by one, in order, with nothing kept; fn returns false to stop.
    template <typename Fn>
    static void forEachPiece(std::string_view s, char separator, Fn&& fn) {
        for (size_t start = 0;;) {
            size_t end = s.find(separator, start);
            if (!fn(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) return;
            if (end == std::string_view::npos) return;
            start = end + 1;
        }
    }
    // A number written in decimal, with spaces around it and an optional leading '+' allowed; none for
    // anything else, for a whole number out of the type's range and for a float that is not finite.
    template <typename T>
    static std::optional<T> parseNumber(std::string_view s) {
        if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) <= sizeof(int32_t)) {
            T value{};
            const char* end = s.data() + s.size();
            if (scanInteger(s.data(), end, '\0', value) != end) return std::nullopt;
            return value;
        }
        s = trimmed(s);
        if (s.starts_with('+')) s.remove_prefix(1);
        T value{};
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(value)) return std::nullopt;
        return value;
    }
    // Reads one whole number of parseNumber's form from p, in one pass and without measuring the text
    // first: it ends at the first `stop`, NUL or `end` (null: the text ends at its NUL); `stop` is no
    // digit, space, '+' or '-'. Gives where it ended, so the caller sees whether a separator follows; null,
    // with `out` unchanged, when the text up to there is no such number or is out of the type's range.
    template <typename T>
    static const char* scanInteger(const char* p, const char* end, char stop, T& out) {
        return end ? scan<T, true>(p, end, stop, out) : scan<T, false>(p, nullptr, stop, out);
    }

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    void fail(std::string problem);

    pugi::xml_node child(pugi::xml_node node, const char* name);
    // The attribute's value; none (and the entry fails) when it is missing.
    template <size_t N>
    std::optional<std::string_view> attribute(pugi::xml_node node, const Name<N>& name) {
        const char* v = value(node, name);
        return v ? std::optional<std::string_view>(v) : std::nullopt;
    }
    // The same value as the library holds it, up to its NUL, not measured; null when it is missing.
    template <size_t N>
    const char* value(pugi::xml_node node, const Name<N>& name) {
        return find(node, name, Need::required);
    }
    template <size_t N>
    std::string text(pugi::xml_node node, const Name<N>& name) {
        return textOf(value(node, name));
    }
    template <size_t N>
    std::vector<std::string> texts(pugi::xml_node node, const Name<N>& name, char separator = ',') {
        const char* v = value(node, name);
        return v ? textsOf(v, separator) : std::vector<std::string>{};
    }
    // The pieces of a value already read, every one kept, empty ones included.
    static std::vector<std::string> textsOf(std::string_view value, char separator = ',');
    template <size_t N>
    int32_t integer(pugi::xml_node node, const Name<N>& name) {
        const char* v = value(node, name);
        return v ? integerOf(v, name) : 0;
    }
    // The integer when the attribute is written, else absent (and the entry does not fail).
    template <size_t N>
    int32_t integerOr(pugi::xml_node node, const Name<N>& name, int32_t absent) {
        const char* v = find(node, name, Need::optional);
        return v ? integerOf(v, name) : absent;
    }
    template <size_t N>
    double decimal(pugi::xml_node node, const Name<N>& name) {
        const char* v = value(node, name);
        return v ? decimalOf(v, name) : 0;
    }
    template <size_t N>
    std::vector<int32_t> integers(pugi::xml_node node, const Name<N>& name, char separator = ',') {
        std::vector<int32_t> out;
        if (const char* v = value(node, name)) integersInto(v, name, out, separator);
        return out;
    }
    // The pieces of a value as integers; the entry fails on the first one that is not.
    std::vector<int32_t> integersOf(std::string_view value, const char* name, char separator = ',');
    // The same pieces in place of what `into` held (a std::vector or an IntList), in the room it already
    // has; left empty on a failure.
    template <typename List>
    void integersInto(std::string_view value, const char* name, List& into, char separator = ',') {
        into.clear();
        if (ok() && !scanIntegers(value.data(), value.data() + value.size(), separator, into))
            failList(value, name, separator);
    }
    // The same for a whole value as value() gives it, read up to its NUL without measuring it first.
    template <typename List>
    void integersInto(const char* value, const char* name, List& into, char separator = ',') {
        into.clear();
        if (ok() && !scanIntegers(value, nullptr, separator, into)) failList(value, name, separator);
    }
    // An integer that must be a member of the enumeration, none included, max excluded.
    template <size_t N, typename E>
    E member(pugi::xml_node node, const Name<N>& name, E none, E max) {
        int32_t v = integer(node, name);
        if (ok() && (v < static_cast<int32_t>(none) || v >= static_cast<int32_t>(max))) failKind(name, v);
        return ok() ? static_cast<E>(v) : none;
    }
    // Up to three integers into a three-entry array.
    template <size_t N>
    void threeIntegers(pugi::xml_node node, const Name<N>& name, std::array<int32_t, 3>& into) {
        if (const char* v = value(node, name)) threeIntegersOf(v, name, into);
    }

private:
    // scanInteger for a text with an end (Bounded) or one that ends at its NUL, which stops every loop
    // by itself as it is no digit, space or sign.
    template <typename T, bool Bounded>
    [[gnu::always_inline]] static const char* scan(const char* p, const char* end, char stop, T& out) {
        auto more = [&p, end] {
            if constexpr (Bounded) return p != end;
            (void)p, (void)end;  // captured for the bounded form only
            return true;
        };
        auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        auto digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
        bool negative = false;
        if (!more() || !digit(*p)) {  // most numbers start with their first digit
            while (more() && space(*p)) ++p;
            if (more() && *p == '+') ++p;
            negative = more() && *p == '-';
            if (negative) ++p;
        }
        const uint64_t limit = negative ? uint64_t(std::numeric_limits<T>::max()) + 1 : std::numeric_limits<T>::max();
        uint64_t magnitude = 0;
        const char* digits = p;
        for (; more() && digit(*p); ++p) {
            magnitude = magnitude * 10 + static_cast<unsigned char>(*p - '0');
            if (magnitude > limit) return nullptr;
        }
        if (p == digits) return nullptr;
        if (more() && *p != '\0' && *p != stop) {  // spaces, and nothing else, may follow the number
            while (more() && space(*p)) ++p;
            if (more() && *p != '\0' && *p != stop) return nullptr;
        }
        out = static_cast<T>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
        return p;
    }
    // Appends the pieces of the text from p to end (null: to its NUL) to an empty `into`; false, with
    // `into` left empty, when one is no integer.
    template <typename List>
    [[gnu::always_inline]] static bool scanIntegers(const char* p, const char* end, char separator, List& into) {
        if constexpr (requires { into.reserve(size_t{}); }) {
            size_t pieces = 1;
            if (end)
                pieces += static_cast<size_t>(std::count(p, end, separator));
            else
                for (const char* q = p; *q != '\0'; ++q) pieces += *q == separator;
            into.reserve(pieces);
        }
        for (;; ++p) {
            int32_t v = 0;
            p = scanInteger(p, end, separator, v);
            if (!p) break;
            const bool last = end ? p == end : *p == '\0';  // a NUL before the end is no separator
            if (!last && *p != separator) break;
            into.push_back(v);
            if (last) return true;
        }
        into.clear();
        return false;
    }
    // A handle of the library is one pointer; two are the same handle when their bits are, which is what
    // its operator== asks, without a call into the library (null: a null handle).
    template <typename Handle>
    static std::uintptr_t bitsOf(Handle h) {
        static_assert(sizeof(Handle) == sizeof(std::uintptr_t) && std::is_trivially_copyable_v<Handle>);
        return std::bit_cast<std::uintptr_t>(h);
    }
    // Whether the text is the name: its letters compared one by one, up to the first that differs, so
    // that nothing past the text's NUL is read.
    template <size_t N>
    [[gnu::always_inline]] static bool named(const char* text, const Name<N>& name) {
        static_assert(N > 1, "a name has letters");
        return [&]<size_t... I>(std::index_sequence<I...>) { return ((text[I] == name[I]) && ...); }
        (std::make_index_sequence<N>());
    }
    enum class Need { required, optional };
    // The value of the node's attribute; null when it has none of that name (and the entry fails when
    // it is required) or the entry has failed already.
    template <size_t N>
    [[gnu::always_inline]] const char* find(pugi::xml_node node, const Name<N>& name, Need need) {
        // Most reads ask for the attribute after the one found last, or for the first one of a node read
        // for the first time. Once the entry has failed there is none (a null attribute is named ""), so
        // every read goes to the search.
        if (bitsOf(node) != bitsOf(searched_)) enter(node);
        const pugi::xml_attribute next = after_;
        if (named(next.name(), name)) {
            after_ = next.next_attribute();
            return next.value();
        }
        return search(node, name, need);
    }
    // Makes the node the one searched, from its first attribute (unless the entry has failed).
    [[gnu::noinline]] void enter(pugi::xml_node node);
    // The rest of the search: from the attribute after the last one found round to it.
    [[gnu::noinline]] const char* search(pugi::xml_node node, const char* name, Need need);
    static std::string textOf(const char* value);
    int32_t integerOf(const char* value, const char* name) {
        int32_t v = 0;
        if (!scanInteger(value, nullptr, '\0', v)) failInteger(value, name);
        return v;
    }
    double decimalOf(const char* value, const char* name);
    void threeIntegersOf(std::string_view value, const char* name, std::array<int32_t, 3>& into);
    // The error lines, kept out of line so that the reads around them stay small.
    [[gnu::noinline]] void failMissing(const char* name);
    [[gnu::noinline]] void failInteger(const char* value, const char* name);
    [[gnu::noinline]] void failList(std::string_view value, const char* name, char separator);
    [[gnu::noinline]] void failKind(const char* name, int32_t value);

    std::string problem_;
    pugi::xml_node searched_;    // the node the last search was in
    pugi::xml_attribute after_;  // and the attribute after the one it found (null: past the last, or failed)
};

}  // namespace kro::Common
