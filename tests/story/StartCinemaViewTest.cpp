// The first opening cinematic on its real template: captions by language and time, the caption lists'
// check, the music, and an end that starts the game once however it comes.
#include <gtest/gtest.h>

#include "story/StartCinemaView.h"
#include "world/WorldTest.h"

namespace {

// Opens the first cinematic through the UI manager and steps time to check its captions, its music
// and its end. No test starts the game itself, so a game state of none means that the cinematic
// still runs, and Game_State_init that it has handed over. Tests that change the view's fields do
// so between open and the first frame, because the view has checked its caption lists by the end
// of that frame.
class StartCinemaViewTest : public testing_support::WorldTest {
protected:
    StartCinemaView* open() {
        return dynamic_cast<StartCinemaView*>(kro::UI::UIManager::loadView(kro::UI::ui_view_view_startCinema, nullptr));
    }
    static std::string caption(StartCinemaView* v) { return v->m_textContent->text(); }
    static float alpha(StartCinemaView* v) { return v->m_textContent->color().a; }
    // Gives an empty string while there is no player or no clip, so a comparison with a track's
    // path fails instead of crashing.
    static std::string music() {
        auto* player = kro::AudioManager::m_defaultPlayer.get();
        return player && player->clip() ? player->clip()->path() : "";
    }
};

// One language and the caption list it should get: only English takes m_strMsg_en, while both
// kinds of Chinese and an unset language take m_strMsg_ch.
struct LanguageCase {
    const char* name;
    kro::res_Location language;
    bool english;
};

class StartCinemaCaptions : public StartCinemaViewTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StartCinemaCaptions, CaptionsComeAtTheirTimesInThePlayersLanguage) {
    // Set before the view is opened, so that the view already finds the language when it picks its
    // list.
    kro::Global::m_curLanguage = GetParam().language;
    StartCinemaView* v = open();
    ASSERT_NE(v, nullptr);
    frames(1);
    const auto& expected = GetParam().english ? v->m_strMsg_en : v->m_strMsg_ch;
    EXPECT_EQ(v->m_strMsg, expected);
    EXPECT_EQ(caption(v), "");
    seconds(v->m_strMsgStartTime[0] + 0.05f);
    EXPECT_EQ(caption(v), expected[0]);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(alpha(v), 1) << "faded in over a second";
    // With the two waits before it this comes to m_strMsgStartTime[1] + 0.05 s, just past the
    // moment the second caption is due.
    seconds(v->m_strMsgStartTime[1] - v->m_strMsgStartTime[0] - 1.0f);
    EXPECT_EQ(caption(v), expected[1]);
    EXPECT_EQ(v->m_strIdex, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, StartCinemaCaptions,
                         ::testing::Values(LanguageCase{"English", kro::res_Location_en, true},
                                           LanguageCase{"Chinese", kro::res_Location_ch, false},
                                           LanguageCase{"TraditionalChinese", kro::res_Location_cht, false},
                                           LanguageCase{"Unset", kro::res_Location_none, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartCinemaViewTest, ACaptionStaysUntilTheNextWithoutAStayTime) {
    StartCinemaView* v = open();
    // With a stay time of 0 the caption must not fade out by itself: 0.1 s before the next one is
    // due it is still fully opaque.
    v->m_strStayTime = 0;
    frames(1);
    seconds(v->m_strMsgStartTime[1] - 0.1f);
    EXPECT_EQ(caption(v), v->m_strMsg[0]);
    EXPECT_FLOAT_EQ(alpha(v), 1);
}

TEST_F(StartCinemaViewTest, CaptionListsOfAnotherLengthShowNothingAndTheCinematicStillEnds) {
    StartCinemaView* v = open();
    // One start time fewer than there are captions. The view has to report it and go without
    // captions, while the music and the skip keep working.
    v->m_strMsgStartTime.pop_back();
    frames(1);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"m_strMsg.Count!=m_strMsgStartTime.Length"}));
    seconds(4);
    EXPECT_EQ(caption(v), "");
    EXPECT_EQ(music(), "audio/bgm_StartCinemaOne");
    v->Skip();
    EXPECT_EQ(control->gameState(), Game_State_init);
}

TEST_F(StartCinemaViewTest, TheMusicChangesOnTheSoundEvent) {
    StartCinemaView* v = open();
    frames(1);
    EXPECT_EQ(music(), "audio/bgm_StartCinemaOne");
    // By 7.1 s the animation has passed its sound event; the check of finished shows that the
    // event changes the track without ending the cinematic.
    seconds(7.1f);
    EXPECT_EQ(music(), "audio/bgm_StartCinemaTwo");
    EXPECT_FALSE(v->finished());
}

TEST_F(StartCinemaViewTest, SkipAndTheAnimationsEndStartTheGameOnce) {
    StartCinemaView* v = open();
    int ends = 0;
    v->cmpletelistener += [&ends] { ++ends; };
    frames(1);
    engine::Ref<StartCinemaView> ref(v);
    v->Skip();
    EXPECT_EQ(control->gameState(), Game_State_init);
    v->Skip();
    // The view outlives the call to Skip, so its skeleton can still be reached here. Once frames
    // have run, only the Ref may be asked.
    v->m_skele->setTimeScale(200);  // the animation reaches its end as well
    frames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(cap.has(engine::log::Level::warning, {"already starting"}));
    EXPECT_FALSE(ref) << "the first use closes itself";
    untilRunning();
    EXPECT_EQ(control->gameState(), Game_State_runing);
}

TEST_F(StartCinemaViewTest, TheAnimationsEndAloneEndsTheCinematic) {
    engine::Ref<StartCinemaView> v(open());
    frames(1);
    // Together with the 0.2 s below this encloses the end of the animation, between 13.9 and 14.1
    // s.
    seconds(13.9f);
    EXPECT_TRUE(v);
    EXPECT_EQ(control->gameState(), Game_State_none);
    seconds(0.2f);
    EXPECT_FALSE(v);
    // Compared with none rather than with init, as the game may already have moved past init
    // within these frames.
    EXPECT_NE(control->gameState(), Game_State_none);
}

}  // namespace
