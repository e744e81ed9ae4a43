/*
 * Checks the audio system and its sources from two sides. One fixture uses the engine's silent
 * back-end and looks at the state that a source keeps: clip, loop, volume, and whether it plays or
 * is paused. The other puts a recording back-end behind the audio system and looks at what reaches
 * the device. Clips come from the system by path, and a missing one gives null and an error in the
 * log.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"
#include "support/RecordingAudioBackend.h"

using namespace engine;

namespace {

// The test engine runs headless, so every sound goes to the silent back-end, as on a machine without a
// sound card.
class AudioTest : public testing_support::EngineTest {
protected:
    AudioSystem& audio = *eng.system<AudioSystem>();
    // Members are set up in order after the base class, so the engine exists before the speaker is
    // created in it.
    AudioSource* source = eng.createObject("speaker")->addComponent<AudioSource>();
};

TEST_F(AudioTest, ClipsAreCachedByPath) {
    auto a = audio.clip("audio/au_Click");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, audio.clip("audio/au_Click"));
    EXPECT_EQ(a->path(), "audio/au_Click");
    EXPECT_FALSE(audio.backend().hasDevice());
    EXPECT_EQ(a->length(), 0);  // nothing decoded it
}

TEST_F(AudioTest, AMissingClipIsALogLineAndSilence) {
    log::Capture cap;
    EXPECT_EQ(audio.clip("audio/au_Nothing"), nullptr);
    EXPECT_TRUE(cap.has(log::Level::error, {"audio/au_Nothing", "not found"}));
    // A source accepts a null clip, which is what a failed lookup returns, and play() then starts
    // nothing.
    source->setClip(nullptr);
    source->play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, SilentSourceKeepsItsState) {
    source->setClip(audio.clip("audio/au_Click"));
    source->play();
    EXPECT_FALSE(source->isPlaying());  // a sound that does not loop is over at once
    source->setLoop(true);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    source->unPause();  // only a paused clip continues
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DisablingStopsAndADisabledSourceDoesNotStart) {
    source->setClip(audio.clip("audio/au_Click"));
    source->setLoop(true);
    source->play();
    // Here the whole object goes inactive, not just the component, and that too stops a looping
    // sound.
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    log::Capture cap;
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(cap.has(log::Level::warning, {"speaker", "disabled"}));
}

TEST_F(AudioTest, VolumeIsClampedAndTweened) {
    source->setVolume(3);
    EXPECT_EQ(source->volume(), 1);
    tween::volume(*source, 0, 1).ease(Ease::linear);
    // Ten frames of 0.05 s are half of the tween's one second, so the linear fade from 1 to 0
    // stands at 0.5.
    frames(10, 0.05f);
    EXPECT_NEAR(source->volume(), 0.5f, 1e-3);
}

TEST_F(AudioTest, TemplateSetsClipLoopAndVolume) {
    auto t = Template::parse(
        R"({"name":"Music","components":[{"type":"AudioSource","clip":"audio/au_Click","loop":true,"volume":0.25}]})",
        "Prefabs/Music.json", "Music", false);
    ASSERT_NE(t, nullptr);
    auto* s = eng.instantiate(*t)->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip(), audio.clip("audio/au_Click"));
    EXPECT_TRUE(s->loop());
    // A quarter has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ(s->volume(), 0.25f);
}

// An engine whose sound device records what it is asked to play.
class AudioDeviceTest : public ::testing::Test {
protected:
    Engine eng{ASHVALE_TEST_DATA_DIR};
    testing_support::RecordingAudioBackend* device = nullptr;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;

    // The raw pointer is taken before the back-end moves into the audio system, which owns it from
    // then on; device is valid only as long as that system lives. The speaker is created last,
    // when the system is already in the engine.
    AudioDeviceTest() {
        auto backend = std::make_unique<testing_support::RecordingAudioBackend>();
        device = backend.get();
        audio = eng.addSystem(std::make_unique<AudioSystem>(eng, std::move(backend)));
        source = eng.createObject("speaker")->addComponent<AudioSource>();
    }
};

TEST_F(AudioDeviceTest, OneShotsPlayOnceAtTheirVolumeBesideTheSource) {
    audio->playOneShot("audio/au_Click", 2);  // volumes are 0..1
    audio->playOneShot("audio/au_Click", -1);
    source->setVolume(0.6f);
    source->playOneShot(*audio->clip("audio/au_Click"), 0.5f);  // at the source's volume times 0.5
    // The volumes 2 and -1 are clamped to 1 and 0, and the source's 0.6 times 0.5 gives 0.3.
    EXPECT_EQ(device->oneShots(), (std::vector<float>{1, 0, 0.3f}));
    // The shot at volume 0 still takes a voice, so three have started.
    EXPECT_EQ(device->voices.size(), 3u);
    EXPECT_FALSE(source->isPlaying());  // a one-shot is not the source's own clip

    // Nothing plays from a missing clip or a disabled source.
    log::Capture cap;
    audio->playOneShot("audio/au_Nothing", 0.5f);
    source->gameObject().setActive(false);
    source->playOneShot(*audio->clip("audio/au_Click"), 1);
    // Still the three voices from before: neither of the two calls reached the device.
    EXPECT_EQ(device->voices.size(), 3u);
    EXPECT_TRUE(cap.has(log::Level::error, {"audio/au_Nothing", "not found"}));
}

}  // namespace
