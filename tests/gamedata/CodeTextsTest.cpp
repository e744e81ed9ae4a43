// The game's own texts: every row stands at the place of its name and has both languages, the language
// of the game picks the text (Chinese for ch and cht), and a text with values takes them in order.
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "data/CodeTexts.h"
#include "data/Global.h"

using kro::Common::CodeText;
using kro::Common::CodeTexts;

namespace {

TEST(CodeTexts, EveryRowIsInPlaceWithBothLanguages) {
    const auto rows = CodeTexts::all();
    ASSERT_EQ(rows.size(), static_cast<size_t>(CodeText::count));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(static_cast<size_t>(rows[i].id), i);
        EXPECT_FALSE(std::string_view(rows[i].en).empty()) << i;
        EXPECT_FALSE(std::string_view(rows[i].ch).empty()) << i;
        EXPECT_EQ(std::string_view(rows[i].en).find("{}") != std::string_view::npos,
                  std::string_view(rows[i].ch).find("{}") != std::string_view::npos)
            << "both languages take the same values: " << rows[i].en;
    }
}

TEST(CodeTexts, TheLanguageOfTheGamePicksTheText) {
    for (auto [language, text] :
         {std::pair{kro::res_Location_en, "Progress saved!"}, std::pair{kro::res_Location_ch, "当前游戏已保存!"},
          std::pair{kro::res_Location_cht, "当前游戏已保存!"}}) {
        kro::Global::m_curLanguage = language;
        EXPECT_STREQ(CodeTexts::get(CodeText::progressSaved), text);
    }
    kro::Global::m_curLanguage = kro::res_Location_en;
    EXPECT_EQ(CodeTexts::format(CodeText::hoursMinutes, 2, 5), "2Hours5Minutes");
    EXPECT_EQ(CodeTexts::format(CodeText::restTooSoon, 3, 14), "It has been:3Wait:14to rest again.");
}

}  // namespace
