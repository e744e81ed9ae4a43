#include "data/TextKey.h"

#include <array>

namespace {

constexpr std::array kNames = {
    std::string_view("TextKey_Idx_none"),
#define ASHVALE_TEXT_KEY_NAME(name) std::string_view(#name),
    ASHVALE_TEXT_KEYS(ASHVALE_TEXT_KEY_NAME)
#undef ASHVALE_TEXT_KEY_NAME
};

static_assert(kNames.size() == 251, "the none member and 250 keys");
static_assert(TextKey::key_kuaisushiyong == 249);

}  // namespace

std::string_view TextKey::name(TextKey_Idx key) {
    const int32_t index = static_cast<int32_t>(key) + 1;
    if (index < 0 || index >= static_cast<int32_t>(kNames.size())) return {};
    return kNames[static_cast<size_t>(index)];
}
