/*
 * Checks the game's text table and the enum of its keys. An enum member is looked up by its name
 * in GameData::m_msg, which is static, so the fixture fills it before each test and clears it
 * afterwards to keep rows out of other tests. A missing row gives an empty text for an enum or
 * task key, while a free string comes back as it is.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/GameData.h"

using kro::Common::GameData;

namespace {

class GameDataTexts : public ::testing::Test {
protected:
    GameDataTexts() {
        GameData::m_msg = {{"key_fishing_failed", "The fish got away"},
                           {"test", "t"},
                           {"key_1005_m_name", "Find water"},
                           {"key_999_m_name", "Nameless"}};
    }
    ~GameDataTexts() override { GameData::m_msg.clear(); }
};

TEST_F(GameDataTexts, LooksUpByMemberName) {
    EXPECT_EQ(GameData::getMsgByKey(TextKey::key_fishing_failed), "The fish got away");
    EXPECT_EQ(GameData::getMsgByKey(TextKey::test), "t");
    EXPECT_EQ(GameData::getMsgByKey(TextKey::key_bag), "");
    EXPECT_EQ(GameData::getMsgByKey(TextKey::TextKey_Idx_none), "");
    // The none member has no special treatment: it gave an empty text above only because no row
    // bore its name.
    GameData::m_msg.set("TextKey_Idx_none", "none");
    EXPECT_EQ(GameData::getMsgByKey(TextKey::TextKey_Idx_none), "none");
}

TEST_F(GameDataTexts, KeyStringsPassThroughWhenUnknown) {
    EXPECT_EQ(GameData::getMsgBykeyStr(""), "");
    EXPECT_EQ(GameData::getMsgBykeyStr("test"), "t");
    EXPECT_EQ(GameData::getMsgBykeyStr("Old Pier"), "Old Pier");
}

TEST_F(GameDataTexts, TaskTextsAreKeyedByIdPlusAThousand) {
    // 5 + 1000 leads to "key_1005_m_name", and -1 + 1000 to "key_999_m_name".
    EXPECT_EQ(GameData::getMsgByTaskStr(5, "m_name"), "Find water");
    EXPECT_EQ(GameData::getMsgByTaskStr(-1, "m_name"), "Nameless");
    EXPECT_EQ(GameData::getMsgByTaskStr(5, "m_describ"), "");
}

TEST(GameData, ExportKeys) {
    struct Case {
        const char* text;
        bool expected;
    };
    // A sign or nothing at all may follow "key_", but no letter and no second underscore. Text
    // before "key_" does not matter.
    for (const Case& c :
         {Case{"key_12", true}, Case{"key_-3", true}, Case{"key_+4", true}, Case{"key_", true}, Case{"xkey_7", true},
          Case{"key_1_2", false}, Case{"key_a", false}, Case{"key_1a", false}, Case{"gold", false}, Case{"", false}})
        EXPECT_EQ(GameData::isExportKey(c.text), c.expected) << c.text;
}

TEST(TextKey, MembersKeepTheirValuesAndNames) {
    struct Case {
        TextKey::TextKey_Idx key;
        int32_t value;
        const char* name;
    };
    // A member inserted or removed in the middle would shift the values after it and fail here.
    for (const Case& c :
         {Case{TextKey::TextKey_Idx_none, -1, "TextKey_Idx_none"}, Case{TextKey::test, 0, "test"},
          Case{TextKey::key_Exchange, 3, "key_Exchange"},
          Case{TextKey::key_teammeat_hptips, 128, "key_teammeat_hptips"},
          Case{TextKey::key_teammeat_powertips, 129, "key_teammeat_powertips"},
          Case{TextKey::key_tips_rain, 130, "key_tips_rain"},
          Case{TextKey::key_fishing_failed, 143, "key_fishing_failed"}, Case{TextKey::Wolf, 161, "Wolf"},
          Case{TextKey::KEY_YES, 191, "KEY_YES"}, Case{TextKey::key_kuaisushiyong, 249, "key_kuaisushiyong"}}) {
        EXPECT_EQ(static_cast<int32_t>(c.key), c.value) << c.name;
        EXPECT_EQ(TextKey::name(c.key), c.name);
    }
    // 250 is one past the last member and gives an empty name.
    EXPECT_EQ(TextKey::name(static_cast<TextKey::TextKey_Idx>(250)), "");
}

TEST(TextKey, EveryMemberIsFoundByItsNameAndNoOtherTextIs) {
    for (int32_t i = TextKey::TextKey_Idx_none; i <= TextKey::key_kuaisushiyong; ++i) {
        const auto key = static_cast<TextKey::TextKey_Idx>(i);
        EXPECT_EQ(TextKey::named(TextKey::name(key)), key) << TextKey::name(key);
    }
    // Near misses: cut short, too long, in another case or with a trailing blank.
    for (const char* other : {"", "gol", "golds", "Gold", "zzz", "KEY_YES "})
        EXPECT_EQ(TextKey::named(other), std::nullopt) << other;
}

}  // namespace
