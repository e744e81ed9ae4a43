// The language of every text shown to the player, chosen once at start-up (Global::chooseLanguage).
// Message files carry one attribute per language, "content_" followed by the language's suffix.
#pragma once

#include <cstdint>
#include <string_view>

namespace kro {

enum res_Location : int32_t {
    res_Location_none = -1,
    res_Location_en = 0,
    res_Location_cht = 1,
    res_Location_ch = 2,
    res_Location_max = 3,
};

// The member's name after "res_Location_": "en", "cht", "ch" ("none", "max" for the bounds).
constexpr std::string_view languageSuffix(res_Location l) {
    switch (l) {
        case res_Location_en: return "en";
        case res_Location_cht: return "cht";
        case res_Location_ch: return "ch";
        case res_Location_max: return "max";
        default: return "none";
    }
}

}  // namespace kro
