/*
 * Checks how Global turns a language name or the system locale into one of the resource languages,
 * and how it lays out the write folder and the save slots. The results are static members of
 * Global, so a test first calls chooseLanguage or initPaths and then reads them. The locale test
 * goes through the process environment, which ScopedEnv puts back after each case, and restores
 * the saved language at its end.
 */
#include "data/Global.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/App.h"

using kro::Global;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive a change of the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, since an empty value is not the
        // same as none.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Global, ChineseOfEveryFormGivesChAndEverythingElseEn) {
    for (const char* zh : {"Chinese", "ChineseSimplified", "ChineseTraditional"})
        EXPECT_EQ(Global::languageOf(zh), kro::res_Location_ch) << zh;
    for (const char* other : {"English", "Japanese", "French", ""})
        EXPECT_EQ(Global::languageOf(other), kro::res_Location_en) << other;
}

TEST(Global, TheSystemLocaleChoosesTheLanguage) {
    struct Case {
        const char* locale;
        kro::res_Location expected;
    };
    const auto saved = Global::m_curLanguage;
    engine::App::setLanguageOverride("");
    for (const Case& c : {Case{"zh_CN.UTF-8", kro::res_Location_ch}, Case{"zh_TW.UTF-8", kro::res_Location_ch},
                          Case{"zh-Hant", kro::res_Location_ch}, Case{"zh", kro::res_Location_ch},
                          Case{"en_US.UTF-8", kro::res_Location_en}, Case{"de_DE.UTF-8", kro::res_Location_en}}) {
        // By POSIX rules LC_ALL outranks LANG and the other LC_ variables, so the machine's own
        // settings do not decide the case.
        ScopedEnv lc("LC_ALL", c.locale);
        Global::chooseLanguage();
        EXPECT_EQ(Global::m_curLanguage, c.expected) << c.locale;
        // Traditional locales such as zh_TW and zh-Hant give ch too; cht is not chosen from a
        // locale.
        EXPECT_NE(Global::m_curLanguage, kro::res_Location_cht);
    }
    Global::m_curLanguage = saved;
}

TEST(Global, LanguageSuffixes) {
    EXPECT_EQ(kro::languageSuffix(kro::res_Location_en), "en");
    EXPECT_EQ(kro::languageSuffix(kro::res_Location_cht), "cht");
    EXPECT_EQ(kro::languageSuffix(kro::res_Location_ch), "ch");
}

TEST(Global, PathsAreAlwaysSetUnderThePersistentFolder) {
    namespace fs = std::filesystem;
    // Asked before initPaths, so an empty name must be refused without this test having set the
    // slots up.
    EXPECT_FALSE(Global::isSaveSlotFolder(""));
    Global::initPaths();
    const std::string root = fs::absolute(engine::App::persistentDataPath()).generic_string() + "/";
    EXPECT_EQ(Global::mWritePath, root);
    for (int i = 0; i < 3; ++i) {
        // Paths are joined as plain text, so each ends in a slash: slot 1 is the root followed by
        // "1/".
        EXPECT_EQ(Global::mSavePath[static_cast<size_t>(i)], root + std::to_string(i) + "/");
        EXPECT_TRUE(fs::is_directory(Global::mSavePath[static_cast<size_t>(i)]));
        EXPECT_TRUE(Global::isSaveSlotFolder(Global::mSavePath[static_cast<size_t>(i)]));
    }
    EXPECT_TRUE(fs::path(Global::StreamingAssetsPath).is_absolute());
    EXPECT_EQ(Global::StreamingAssetsPath.back(), '/');

    // Save-slot operations may act on the three slot folders only: never the working directory.
    for (const char* other : {"", "0/", "./", ".", "/", "/tmp/"}) EXPECT_FALSE(Global::isSaveSlotFolder(other)) << other;
    // The write folder holds the slots but is not one itself.
    EXPECT_FALSE(Global::isSaveSlotFolder(Global::mWritePath));
}

}  // namespace
