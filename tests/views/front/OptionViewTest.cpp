// The options dialog on its real template: the knobs stand where their switches say as the dialog opens
// and slide 60 units in 0.2 s on a tap, the music follows its switch and slider at once, and the click of
// the sound switch plays only while sound is on before the tap.
#include <gtest/gtest.h>

#include <memory>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/DesktopControls.h"
#include "framework/UIManager.h"
#include "support/RecordingAudioBackend.h"
#include "views/front/OptionView.h"
#include "world/GameControl.h"

namespace {

using kro::AudioManager;
using kro::Common::GameData;

// Runs the options dialog on a headless engine whose audio goes to a recording backend, so a test
// can read which voices were played and how loud. The constructor leaves music playing and no view
// open. A test sets switches or volumes first if it needs to, calls open(), then calls the
// dialog's handlers directly and steps frames to let the slides run. Switches and volumes are
// static members of AudioManager, shared by the dialog and the checks.
class OptionViewTest : public ::testing::Test {
protected:
    engine::Engine eng{engine::App::assetPath()};
    testing_support::RecordingAudioBackend* device = nullptr;
    engine::AudioSource* music = nullptr;

    OptionViewTest() {
        engine::Options headless;
        headless.headless = true;
        eng.addSystem(std::make_unique<engine::Input>());
        engine::installRenderSystems(eng, headless);
        eng.addSystem(std::make_unique<engine::TweenSystem>(eng));
        auto backend = std::make_unique<testing_support::RecordingAudioBackend>();
        // Taken before the move below hands ownership to the audio system; the pointer is good
        // only as long as eng keeps that system.
        device = backend.get();
        eng.addSystem(std::make_unique<engine::AudioSystem>(eng, std::move(backend)));
        kro::Common::GameLoader::ParserMsg(GameData::m_msg, "xmlData/msg", kro::res_Location_en);
        // The mode matters only while the view manager is being added, so it goes back to release
        // straight after.
        kro::Global::m_runingMode = kro::Game_RuningMode_Edit;  // no title screen
        eng.createObject("UIManager")->addComponent<kro::UI::UIManager>();
        kro::Global::m_runingMode = kro::Game_RuningMode_Release;
        music = eng.createObject("Main Camera")->addComponent<engine::AudioSource>();
        AudioManager::m_defaultPlayer = music;
        AudioManager::playMusic(music, "bgm_Main");
        frames(1);
    }

    // Opens the dialog through the game controller and returns null if the top view is not an
    // options dialog. The one frame stepped here lets the dialog settle before a test looks at it.
    OptionView* open() {
        eng.createObject("GameControl")->addComponent<GameControl>()->showOption();
        auto* o = kro::UI::UIManager::GetCurrViewObj();
        auto* v = o ? o->getComponent<OptionView>() : nullptr;
        frames(1);
        return v;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.step(1.0f / 60.0f);
    }
    void seconds(float s) {
        // The small slack absorbs rounding in the summed 1/60 s steps: 0.1 s should take 6 frames,
        // not a seventh because the sum fell a hair short.
        const double end = eng.time().time + s - 1e-6;
        while (eng.time().time < end) eng.step(1.0f / 60.0f);
    }
    static float x(const engine::Ref<engine::GameObject>& knob) { return knob->transform().localPosition().x; }
    static std::string label(const engine::Ref<engine::GameObject>& knob) {
        return knob->find("Text")->getComponent<engine::ui::Text>()->text();
    }
    // The music voice: the one looping voice played last.
    const testing_support::RecordingAudioBackend::Played& musicVoice() const {
        // Searched from the newest back, since switching music off and on may leave older looping
        // voices in the record.
        for (auto it = device->voices.rbegin(); it != device->voices.rend(); ++it)
            if (it->loop) return *it;
        throw std::logic_error("no music voice");
    }
};

TEST_F(OptionViewTest, OpensWithTheKnobsInPlaceAndTheSlidersAtTheVolumes) {
    // Set before open(), as the dialog takes its knob places and slider values from these while
    // opening.
    AudioManager::m_musicEnable = false;
    AudioManager::m_musicVolume = 0.4f;
    AudioManager::m_soundVolume = 0.7f;
    OptionView* v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(x(v->m_MusicBtn), OptionView::kKnobOff);  // no slide to watch
    EXPECT_EQ(label(v->m_MusicBtn), "Off");
    EXPECT_EQ(x(v->m_ClipBtn), OptionView::kKnobOn);
    EXPECT_EQ(label(v->m_ClipBtn), "On");
    EXPECT_FALSE(engine::tween::isTweening(*v->m_MusicBtn));
    EXPECT_FLOAT_EQ(v->m_MusicSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(v->m_ClipSlider->value(), 0.7f);
    // Guards against the sliders' change handlers writing another volume back during setup.
    EXPECT_FLOAT_EQ(AudioManager::m_musicVolume, 0.4f);  // setting the sliders changed nothing
}

TEST_F(OptionViewTest, ItsHelpNamesTheDesktopControlsInTheGamesLanguage) {
    OptionView* v = open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_helpText);
    EXPECT_TRUE(v->m_helpText->gameObject().activeInHierarchy());
    EXPECT_EQ(v->m_helpText->text(), kro::DesktopControls::text(false));
    // The comparison above would also hold if both texts were empty; this makes sure there is real
    // content.
    EXPECT_NE(v->m_helpText->text().find("Z / X / C"), std::string::npos);
    v->keyExit();
    frames(1);
    // The language changes while the dialog is closed, so the reopened one has to pick its text
    // afresh.
    kro::Global::m_curLanguage = kro::res_Location_ch;
    v = dynamic_cast<OptionView*>(kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_optionView, nullptr));
    ASSERT_NE(v, nullptr);
    frames(1);
    EXPECT_EQ(v->m_helpText->text(), kro::DesktopControls::text(true));
}

TEST_F(OptionViewTest, AKnobSlidesSixtyUnitsInAFifthOfASecondAndASecondTapFinishesTheFirst) {
    OptionView* v = open();
    v->keyMusic();
    // Half of the 0.2 s slide: the knob is between its ends, yet the label has already changed.
    seconds(0.1f);
    EXPECT_GT(x(v->m_MusicBtn), OptionView::kKnobOff);
    EXPECT_LT(x(v->m_MusicBtn), OptionView::kKnobOn);
    EXPECT_EQ(label(v->m_MusicBtn), "Off");
    seconds(0.1f);
    EXPECT_FLOAT_EQ(x(v->m_MusicBtn), OptionView::kKnobOff);

    v->keyMusic();  // on again: +30
    // About a quarter of the slide. Were the next 60 units counted from this midway point, the
    // knob would end well beyond -30.
    seconds(0.05f);
    v->keyMusic();  // off before the slide ends: it jumps to +30, then slides back
    EXPECT_FALSE(AudioManager::m_musicEnable);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(x(v->m_MusicBtn), OptionView::kKnobOff);
    EXPECT_EQ(label(v->m_MusicBtn), "Off");
    EXPECT_FLOAT_EQ(x(v->m_ClipBtn), OptionView::kKnobOn);  // the other knob never moved
}

TEST_F(OptionViewTest, TheMusicStopsAndStartsWithItsSwitchAndFollowsItsSliderWhileDragged) {
    OptionView* v = open();
    ASSERT_TRUE(music->isPlaying());
    v->keyMusic();
    EXPECT_FALSE(music->isPlaying());
    v->keyMusic();
    EXPECT_TRUE(music->isPlaying());

    // No frame is stepped before the checks, so the playing voice must change within the call
    // itself.
    v->m_MusicSlider->setValue(0.25f);
    EXPECT_FLOAT_EQ(AudioManager::m_musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(musicVoice().volume, 0.25f);
    v->m_ClipSlider->setValue(0.5f);
    EXPECT_FLOAT_EQ(AudioManager::m_soundVolume, 0.5f);
    // The sound slider must leave the music voice alone.
    EXPECT_FLOAT_EQ(musicVoice().volume, 0.25f);
    v->keyExit();
    frames(1);
    EXPECT_EQ(kro::UI::UIManager::GetCurrViewObj(), nullptr);
    EXPECT_FLOAT_EQ(AudioManager::m_musicVolume, 0.25f);  // kept for the run
}

TEST_F(OptionViewTest, SwitchingSoundOffStillClicksAndSwitchingItOnDoesNot) {
    OptionView* v = open();
    // Clicks are counted from here, so sounds recorded earlier don't matter.
    const size_t before = device->oneShots().size();
    v->keyClip();
    EXPECT_FALSE(AudioManager::m_soundEnable);
    EXPECT_EQ(device->oneShots().size(), before + 1);
    v->keyClip();
    EXPECT_TRUE(AudioManager::m_soundEnable);
    // Still one more than before: the switch was off when this tap came, so it made no click.
    EXPECT_EQ(device->oneShots().size(), before + 1);
    // Both taps fell in the same frame; the knob must still end at the on place after a full
    // slide.
    seconds(0.2f);
    EXPECT_FLOAT_EQ(x(v->m_ClipBtn), OptionView::kKnobOn);
    EXPECT_EQ(label(v->m_ClipBtn), "On");
}

}  // namespace
