/*
 * Tests the image and text widgets that follow the current language. Both read shared static
 * state, the language and the message table in Global and GameData, so a test sets these before
 * the widget acts. An image derives its new sprite path from its default path by replacing the
 * language token, whereas a text looks its key up in the table. The cases cover widgets made from
 * a template, where this happens by itself, and widgets built by hand, where the tests call the
 * update directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/ui/UiFixture.h"
#include "framework/CustomImage.h"
#include "framework/CustomText.h"

using namespace engine;
using kro::Global;
using kro::res_Location;
using kro::Common::GameData;
using kro::UI::CustomImage;
using kro::UI::CustomText;

class LanguageWidgetsTest : public testing_support::UiFixture {
protected:
    // The texts of the table in one language, as the start-up loader leaves them.
    static void useLanguage(res_Location l) {
        Global::m_curLanguage = l;
        GameData::m_msg = {{"key_open", l == kro::res_Location_ch ? "打开" : "Open"}};
    }
    // The fields are filled in after the component is added, so the swap happens when a test calls
    // cheackLocationSprite with the language it has chosen.
    CustomImage* image(const char* path, res_Location language) {
        auto* img = box("Img", &canvas("C", 0)->gameObject(), {0, 0}, {50, 50})->addComponent<CustomImage>();
        img->setSprite(Sprite::load(path));
        img->m_defaultImgpath = path;
        img->m_defaultanguage = language;
        img->m_isLocationSprite = true;
        return img;
    }
};

TEST_F(LanguageWidgetsTest, TemplatesShowTheTextAndSpriteOfTheCurrentLanguage) {
    struct Case {
        res_Location language;
        const char* sprite;
        const char* text;
    };
    for (const Case& c : {Case{kro::res_Location_ch, "ui/ch/btn_start_ch", "打开"},
                          Case{kro::res_Location_en, "ui/en/btn_start_en", "Open"}}) {
        // The language has to be set before the template is instantiated, because the sprite is
        // already swapped when instantiate returns; the text follows one frame later.
        useLanguage(c.language);
        GameObject* root = eng.instantiate("Prefabs/widgets/Widgets");
        auto* title = root->find("Title")->getComponent<CustomText>();
        EXPECT_EQ(root->find("Start")->getComponent<CustomImage>()->sprite()->path(), c.sprite);
        EXPECT_EQ(title->text(), "preview") << "filled on its first frame";
        frames(1);
        EXPECT_EQ(title->text(), c.text);
        // The extra frame completes the destruction, so the widgets of one language are gone
        // before the next case begins.
        eng.destroy(root);
        frames(1);
    }
}

TEST_F(LanguageWidgetsTest, OnlyTheLanguageTokenOfASpritePathChanges) {
    struct Case {
        const char* path;
        res_Location from, to;
        const char* expected;
    };
    // A token counts only as a whole piece between separators such as slash, underscore, hyphen or
    // dot. So "ui/ch/chest-ch" becomes "ui/en/chest-en" with the "ch" of "chest" untouched, and
    // "garden" keeps its "en".
    const Case cases[] = {
        {"ui/en/btn_start_en", kro::res_Location_en, kro::res_Location_ch, "ui/ch/btn_start_ch"},
        {"ui/tenement_en.big", kro::res_Location_en, kro::res_Location_ch, "ui/tenement_ch.big"},
        {"ui/ch/chest-ch", kro::res_Location_ch, kro::res_Location_en, "ui/en/chest-en"},
        {"ui/en/garden", kro::res_Location_en, kro::res_Location_cht, "ui/cht/garden"},
        {"ui/en/same_en", kro::res_Location_en, kro::res_Location_en, "ui/en/same_en"},
        // Not set up for swapping, or no language chosen: the sprite stays.
        {"ui/en/undefined_en", kro::res_Location_none, kro::res_Location_ch, "ui/en/undefined_en"},
        {"ui/en/nolanguage_en", kro::res_Location_en, kro::res_Location_none, "ui/en/nolanguage_en"},
        {"ui/en/pastmax_en", kro::res_Location_en, kro::res_Location_max, "ui/en/pastmax_en"},
    };
    for (const Case& c : cases) {
        CustomImage* img = image(c.path, c.from);
        Global::m_curLanguage = c.to;
        img->cheackLocationSprite();
        EXPECT_EQ(img->sprite()->path(), c.expected) << c.path;
    }
    CustomImage* off = image("ui/en/off_en", kro::res_Location_en);
    off->m_isLocationSprite = false;
    Global::m_curLanguage = kro::res_Location_ch;
    off->cheackLocationSprite();
    EXPECT_EQ(off->sprite()->path(), "ui/en/off_en");
}

TEST_F(LanguageWidgetsTest, ASwapDropsTheOldSpriteOnlyWhenNoOtherImageHoldsIt) {
    Global::m_curLanguage = kro::res_Location_ch;
    // A weak pointer watches the sprite without holding it. A SpritePtr here would count as
    // another holder and keep the sprite alive through the swap.
    std::weak_ptr<const Sprite> lone = Sprite::load("ui/en/lone_en");
    CustomImage* a = image("ui/en/lone_en", kro::res_Location_en);
    a->cheackLocationSprite();
    EXPECT_TRUE(lone.expired()) << "nobody else held it";

    SpritePtr kept = Sprite::load("ui/en/shared_en");  // another image still shows it
    CustomImage* b = image("ui/en/shared_en", kro::res_Location_en);
    b->cheackLocationSprite();
    EXPECT_EQ(b->sprite()->path(), "ui/ch/shared_ch");
    // Compares pointers, not paths: loading again must give the very object that is still held.
    EXPECT_EQ(Sprite::load("ui/en/shared_en"), kept) << "still cached, the same texture";
}

TEST_F(LanguageWidgetsTest, AKeyThatCannotBeShownLeavesTheTextAndWarns) {
    useLanguage(kro::res_Location_en);
    auto* t = box("Title", &canvas("C", 0)->gameObject(), {0, 0}, {200, 40})->addComponent<CustomText>();
    t->setText("as authored");
    log::Capture cap;

    t->m_msgTextKey = TextKey::key_open;
    frames(1);  // no preview language: never filled
    EXPECT_EQ(t->text(), "as authored");
    EXPECT_TRUE(cap.has(log::Level::warning, {"Title->CustomText flushTextKey not found the textKey:key_open"}));

    // No frame runs from here on, so what changes below comes from the direct calls alone.
    t->m_previewLanguage = kro::res_Location_ch;
    t->flushTextKey(TextKey::TextKey_Idx_none);
    EXPECT_TRUE(cap.has(log::Level::warning, {"not found the textKey:TextKey_Idx_none"}));
    // The table built by useLanguage holds key_open and nothing else.
    t->flushTextKey(TextKey::key_close);  // not in the table
    EXPECT_TRUE(cap.has(log::Level::warning, {"not found the textKey:key_close"}));
    EXPECT_EQ(t->text(), "as authored");
    // A failed lookup changes neither the text nor the stored key, which is still key_open after
    // the attempt with key_close.
    EXPECT_EQ(t->m_msgTextKey, TextKey::key_open);

    t->flushTextKey(TextKey::key_open);
    // The text comes from the loaded table, which is English here, although the preview language
    // is Chinese.
    EXPECT_EQ(t->text(), "Open");
}
