/*
 * Translates text keys to their names and back through one compile-time name table, where a key's
 * value is its position less one.
 */
#include "data/TextKey.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array kNames = {std::string_view("TextKey_Idx_none"),
#define ASHVALE_TEXT_KEY_NAME(name) std::string_view(#name),
                               ASHVALE_TEXT_KEYS(ASHVALE_TEXT_KEY_NAME)
#undef ASHVALE_TEXT_KEY_NAME
};

static_assert(kNames.size() == 251, "the none member and 250 keys");
// Together with the size check this pins the numbering: value 249 belongs to the last position,
// 250.
static_assert(TextKey::key_kuaisushiyong == 249);

// The positions in kNames in the order of their names, made by the compiler, for a binary search.
constexpr auto kByName = [] {
    // A uint8_t position reaches 255, so more than 256 names would wrap in the cast below.
    std::array<uint8_t, kNames.size()> order{};
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint8_t>(i);
    std::sort(order.begin(), order.end(), [](uint8_t a, uint8_t b) { return kNames[a] < kNames[b]; });
    return order;
}();

}  // namespace

std::string_view TextKey::name(TextKey_Idx key) {
    const int32_t index = static_cast<int32_t>(key) + 1;
    if (index < 0 || index >= static_cast<int32_t>(kNames.size())) return {};
    return kNames[static_cast<size_t>(index)];
}

std::optional<TextKey::TextKey_Idx> TextKey::named(std::string_view name) {
    auto at = std::lower_bound(kByName.begin(), kByName.end(), name,
                               [](uint8_t position, std::string_view n) { return kNames[position] < n; });
    // lower_bound stops at the first name not less than the one sought, so an unknown name can
    // land on a neighbour.
    if (at == kByName.end() || kNames[*at] != name) return std::nullopt;
    return static_cast<TextKey_Idx>(int32_t(*at) - 1);
}
