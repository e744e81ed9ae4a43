/*
 * Exercises the audio manager's static interface against an audio backend that records the voices
 * started, so volumes, looping and silence can be checked without sound. The manager's clips,
 * switches, volumes and default player are static and outlive a test, so the fixture clears the
 * clips before and after, and the tests set the switches and volumes they depend on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "framework/AudioManager.h"
#include "support/RecordingAudioBackend.h"

namespace {

using kro::AudioManager;

using testing_support::RecordingAudioBackend;

class AudioManagerTest : public ::testing::Test {
protected:
    engine::Engine eng{ASHVALE_TEST_DATA_DIR};
    RecordingAudioBackend* device = nullptr;
    engine::AudioSource* camera = nullptr;

    AudioManagerTest() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The backend is handed over to the audio system on the next line; this plain pointer
        // stays usable for as long as the engine owns that system.
        device = backend.get();
        eng.addSystem(std::make_unique<engine::AudioSystem>(eng, std::move(backend)));
        camera = eng.createObject("Main Camera")->addComponent<engine::AudioSource>();
        AudioManager::removeAll(false);
        // The default player is static, so it has to be pointed at this test's own engine anew.
        AudioManager::m_defaultPlayer = camera;
    }
    ~AudioManagerTest() override { AudioManager::removeAll(false); }
};

TEST_F(AudioManagerTest, EffectsPlayAtTheSoundVolumeWhateverThePlayersVolume) {
    struct Case {
        float playerVolume, soundVolume;
    };
    // The player's volume of 0 matters: the effect must still sound at 1 or 0.3, which no product
    // with the player's volume could give.
    for (auto [player, sound] : {Case{1, 1}, Case{0.5f, 1}, Case{0, 1}, Case{0, 0.3f}, Case{0.25f, 0.5f}}) {
        device->voices.clear();
        camera->setVolume(player);
        AudioManager::m_soundVolume = sound;
        AudioManager::playAudio("au_Click");
        ASSERT_EQ(device->oneShots().size(), 1u) << player << " " << sound;
        EXPECT_FLOAT_EQ(device->oneShots()[0], sound) << player;
    }
    auto clip = AudioManager::addClip("au_Click");
    // Five plays and an explicit request for the same name leave one entry: clips are kept by name
    // and reused.
    EXPECT_EQ(AudioManager::mDicAudio.size(), 1u);
    AudioManager::playAudio(camera, clip);
    EXPECT_EQ(device->oneShots().size(), 2u);
}

TEST_F(AudioManagerTest, TheSoundSwitchAndMissingPlayersOrClips) {
    AudioManager::m_soundEnable = false;
    AudioManager::playAudio("au_Click");
    AudioManager::playAudio(camera, "au_Click");
    EXPECT_TRUE(device->voices.empty());
    EXPECT_TRUE(AudioManager::mDicAudio.empty());  // nothing was even loaded

    AudioManager::m_soundEnable = true;
    engine::log::Capture cap;
    // A null player passed explicitly is reported as an error and does not fall back to the
    // default player, which is still set here.
    AudioManager::playAudio(nullptr, "au_Click");
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"没有获取到播放器"}));
    AudioManager::m_defaultPlayer = nullptr;
    AudioManager::playAudio("au_Click");
    AudioManager::playAudio(camera, "au_Nothing");
    EXPECT_TRUE(device->voices.empty());
    ASSERT_EQ(AudioManager::mDicAudio.count("au_Nothing"), 1u);  // remembered as having no clip
    EXPECT_EQ(AudioManager::mDicAudio["au_Nothing"], nullptr);

    AudioManager::RemoveClip("au_Nothing", true);
    // Removing the one name empties the table, so the calls made without a player never loaded
    // their clip.
    EXPECT_TRUE(AudioManager::mDicAudio.empty());
}

TEST_F(AudioManagerTest, MusicLoopsAtTheMusicVolumeOnlyWhileTheMusicSwitchIsOn) {
    AudioManager::m_musicEnable = false;
    AudioManager::playMusic(camera, "au_Click");
    // With the music switched off, the clip is not even assigned to the player.
    EXPECT_EQ(camera->clip(), nullptr);
    EXPECT_TRUE(device->voices.empty());

    AudioManager::m_musicEnable = true;
    AudioManager::m_musicVolume = 0.4f;
    AudioManager::playMusic(camera, "au_Click");
    ASSERT_TRUE(camera->isPlaying());
    EXPECT_TRUE(camera->loop());
    EXPECT_FLOAT_EQ(camera->volume(), 0.4f);
    ASSERT_EQ(device->voices.size(), 1u);
    EXPECT_TRUE(device->voices[0].loop);

    AudioManager::playMusic(camera);  // already playing: left alone
    AudioManager::resumeMusic(camera);
    EXPECT_EQ(device->voices.size(), 1u);

    // Switched off: starting the default player and resuming stay silent.
    AudioManager::m_musicEnable = false;
    // The player was running, so with the switch off this call stops it.
    AudioManager::closeBG();
    EXPECT_FALSE(camera->isPlaying());
    AudioManager::isCloseAudio(true);
    EXPECT_FALSE(camera->isPlaying());
    AudioManager::playMusic(camera);
    EXPECT_FALSE(camera->isPlaying());

    AudioManager::m_musicEnable = true;
    // With the switch on, the same call starts the default player again, whatever its name
    // suggests.
    AudioManager::closeBG();
    EXPECT_TRUE(camera->isPlaying());
    AudioManager::pauseMusic(camera);
    AudioManager::m_musicEnable = false;
    AudioManager::resumeMusic(camera);
    EXPECT_FALSE(camera->isPlaying());
    AudioManager::m_musicEnable = true;
    AudioManager::m_musicVolume = 0.7f;
    // Resuming also applies the current music volume, here changed from 0.4 to 0.7 while the
    // player was paused.
    AudioManager::resumeMusic(camera);
    EXPECT_TRUE(camera->isPlaying());
    EXPECT_FLOAT_EQ(camera->volume(), 0.7f);

    AudioManager::m_musicVolume = 0.2f;
    // Carries a changed music volume over to the default player while it is running.
    AudioManager::changeBGVal();
    EXPECT_FLOAT_EQ(camera->volume(), 0.2f);
    AudioManager::stopMusic(camera);
    EXPECT_FALSE(camera->isPlaying());
}

}  // namespace
