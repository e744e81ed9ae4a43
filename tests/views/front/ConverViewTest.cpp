// The title screen on its real template: the logo by language, the save test, the buttons' slide-in
// delays, the music, and new game and resume opening the save-slot dialog in their modes.
#include <gtest/gtest.h>

#include <array>

#include "engine/audio/AudioSource.h"
#include "views/front/ConverView.h"
#include "views/front/FrontViewTest.h"
#include "views/front/SaveView.h"

using kro::Global;

namespace {

class ConverViewTest : public testing_support::FrontViewTest {
  protected:
    engine::AudioSource* music = nullptr;
    std::array<float, 3> from{};  // the buttons' x on the title's first frame

    ConverViewTest() {
        music = eng.createObject("Main Camera")->addComponent<engine::AudioSource>();
        kro::AudioManager::m_defaultPlayer.reset(music);
    }
    ~ConverViewTest() override { kro::AudioManager::m_defaultPlayer.reset(); }

    ConverView* title() {
        auto* o = top();
        return o ? o->getComponent<ConverView>() : nullptr;
    }
    // The seconds after the title's first frame at which each button starts to move; -1 for never.
    std::array<float, 3> slideStarts(float until) {
        ConverView* v = title();
        std::array<float, 3> starts{-1, -1, -1};
        frames(1);  // the first frame: the buttons stand 600 to the right
        const double t0 = eng.time().time;
        for (size_t i = 0; i < 3; ++i) from[i] = v->m_buttons[i]->transform().localPosition().x;
        while (eng.time().time - t0 < until) {
            frames(1);
            for (size_t i = 0; i < 3; ++i)
                if (starts[i] < 0 && v->m_buttons[i]->transform().localPosition().x != from[i])
                    starts[i] = static_cast<float>(eng.time().time - t0);
        }
        return starts;
    }
};

TEST_F(ConverViewTest, TheLogoFollowsTheLanguage) {
    struct Case {
        kro::res_Location lang;
        bool english;
    } cases[] = {{kro::res_Location_en, true},
                 {kro::res_Location_ch, false},
                 {kro::res_Location_cht, false},
                 {kro::res_Location_none, false}};
    makeManager(true);
    for (const auto& c : cases) {
        Global::m_curLanguage = c.lang;
        UIManager::loadView(kro::UI::ui_view_mian, nullptr);
        frames(1);
        ConverView* v = title();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_logo.get(), c.english ? v->m_logo_en.get() : v->m_logo_ch.get()) << c.lang;
        EXPECT_EQ(v->m_logo_en->gameObject().activeSelf(), c.english) << c.lang;
        EXPECT_EQ(v->m_logo_ch->gameObject().activeSelf(), !c.english) << c.lang;
    }
}

TEST_F(ConverViewTest, WithoutASaveNewGameAndExitSlideInAndResumeStaysHidden) {
    makeManager(true);
    ConverView* v = title();
    auto starts = slideStarts(4);
    EXPECT_FALSE(v->m_buttons[0]->activeSelf());
    EXPECT_EQ(starts[0], -1);
    EXPECT_NEAR(starts[1], 2.5f, 0.05f);
    EXPECT_NEAR(starts[2], 2.7f, 0.05f);
    for (size_t i = 1; i < 3; ++i)  // back in their designed places
        EXPECT_NEAR(v->m_buttons[i]->transform().localPosition().x, from[i] - ConverView::kButtonShift, 1e-3)
            << i;
    EXPECT_NEAR(v->m_buttons[0]->transform().localPosition().x, from[1] - ConverView::kButtonShift, 1e-3);
    EXPECT_FALSE(v->m_logoBg->activeSelf());  // the splash is over
    EXPECT_FLOAT_EQ(v->m_bg->color().a, 1);
    EXPECT_FLOAT_EQ(v->m_logo->color().a, 1);
}

TEST_F(ConverViewTest, ASaveInTheLastSlotShowsResumeFirst) {
    writeFile(slot(2) + "gamedata.assets", "");  // only its existence counts
    makeManager(true);
    ConverView* v = title();
    auto starts = slideStarts(3.5f);
    EXPECT_TRUE(v->m_buttons[0]->activeSelf());
    EXPECT_NEAR(starts[0], 2.5f, 0.05f);
    EXPECT_NEAR(starts[1], 2.7f, 0.05f);
    EXPECT_NEAR(starts[2], 2.9f, 0.05f);
}

TEST_F(ConverViewTest, TheSplashFadesInThenTheBackgroundAndLogo) {
    makeManager(true);
    ConverView* v = title();
    frames(1);
    EXPECT_FLOAT_EQ(v->m_bg->color().a, 0);
    EXPECT_FLOAT_EQ(v->m_logo->color().a, 0);
    seconds(1.9f);
    EXPECT_TRUE(v->m_logoBg->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(v->m_logoBg->activeSelf());
    EXPECT_LT(v->m_bg->color().a, 0.5f);
}

TEST_F(ConverViewTest, TheTitleMusicHonoursTheMusicSwitch) {
    makeManager(true);
    frames(1);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip(), kro::AudioManager::addClip("bgm_Cover"));

    music->stop();
    kro::AudioManager::m_musicEnable = false;
    UIManager::loadView(kro::UI::ui_view_mian, nullptr);
    frames(1);
    title()->tapToContinue();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(ConverViewTest, NewGameAndResumeOpenTheSaveDialogInTheirModes) {
    makeManager(true);
    frames(1);
    title()->keyNewGame();
    auto* save = top()->getComponent<SaveView>();
    ASSERT_NE(save, nullptr);
    frames(1);
    EXPECT_EQ(save->m_funtype, SaveView::functionType_newGame);
    EXPECT_FALSE(save->converView);
    save->keyExit();
    frames(1);

    ConverView* screen = title();
    screen->keyResumeGame();
    auto* resume = top()->getComponent<SaveView>();
    ASSERT_NE(resume, nullptr);
    frames(1);  // its first frame keeps the mode set by the title screen
    EXPECT_EQ(resume->m_funtype, SaveView::functionType_load);
    EXPECT_EQ(resume->converView.get(), &screen->gameObject());  // set by the resume button
}

}  // namespace
