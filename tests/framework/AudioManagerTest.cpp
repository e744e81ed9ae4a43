#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "framework/AudioManager.h"

namespace {

using kro::AudioManager;

// A sound device that keeps what it was asked to play, so loudness can be checked without a sound card.
class RecordingBackend final : public engine::AudioBackend {
  public:
    struct Played {
        float volume;
        bool loop;
        bool playing = true;
    };
    std::vector<Played> voices;

    bool hasDevice() const override { return true; }
    std::shared_ptr<const Sound> load(const std::filesystem::path&) override {
        return std::make_shared<FakeSound>();
    }
    Voice play(const Sound&, float volume, bool loop) override {
        voices.push_back({volume, loop});
        return {static_cast<int>(voices.size() - 1), voices.size()};
    }
    void setVolume(Voice v, float volume) override {
        if (!v.empty()) voices[v.channel].volume = volume;
    }
    void pause(Voice v) override { set(v, false); }
    void resume(Voice v) override { set(v, true); }
    void stop(Voice v) override { set(v, false); }
    bool isPlaying(Voice v) const override { return !v.empty() && voices[v.channel].playing; }

    // One-shots are the voices that do not loop.
    std::vector<float> oneShots() const {
        std::vector<float> out;
        for (auto& p : voices)
            if (!p.loop) out.push_back(p.volume);
        return out;
    }

  private:
    struct FakeSound final : Sound {
        float length() const override { return 1; }
    };
    void set(Voice v, bool playing) {
        if (!v.empty()) voices[v.channel].playing = playing;
    }
};

class AudioManagerTest : public ::testing::Test {
  protected:
    engine::Engine eng{ASHVALE_TEST_DATA_DIR};
    RecordingBackend* device = nullptr;
    engine::AudioSource* camera = nullptr;

    AudioManagerTest() {
        auto backend = std::make_unique<RecordingBackend>();
        device = backend.get();
        eng.addSystem(std::make_unique<engine::AudioSystem>(eng, std::move(backend)));
        camera = eng.createObject("Main Camera")->addComponent<engine::AudioSource>();
        AudioManager::removeAll(false);
        AudioManager::m_defaultPlayer = camera;
        AudioManager::m_musicEnable = AudioManager::m_soundEnable = true;
        AudioManager::m_musicVolume = AudioManager::m_soundVolume = 1;
    }
    ~AudioManagerTest() override { AudioManager::removeAll(false); }
};

TEST_F(AudioManagerTest, EffectsPlayAtTheSoundVolumeWhateverThePlayersVolume) {
    struct Case {
        float playerVolume, soundVolume;
    };
    for (auto [player, sound] : {Case{1, 1}, Case{0.5f, 1}, Case{0, 1}, Case{0, 0.3f}, Case{0.25f, 0.5f}}) {
        device->voices.clear();
        camera->setVolume(player);
        AudioManager::m_soundVolume = sound;
        AudioManager::playAudio("au_Click");
        ASSERT_EQ(device->oneShots().size(), 1u) << player << " " << sound;
        EXPECT_FLOAT_EQ(device->oneShots()[0], sound) << player;
    }
    auto clip = AudioManager::addClip("au_Click");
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
    AudioManager::playAudio(nullptr, "au_Click");
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"没有获取到播放器"}));
    AudioManager::m_defaultPlayer = nullptr;
    AudioManager::playAudio("au_Click");
    AudioManager::playAudio(camera, "au_Nothing");
    EXPECT_TRUE(device->voices.empty());
    ASSERT_EQ(AudioManager::mDicAudio.count("au_Nothing"), 1u);  // remembered as having no clip
    EXPECT_EQ(AudioManager::mDicAudio["au_Nothing"], nullptr);

    AudioManager::RemoveClip("au_Nothing", true);
    EXPECT_TRUE(AudioManager::mDicAudio.empty());
}

TEST_F(AudioManagerTest, MusicLoopsAtTheMusicVolumeOnlyWhileTheMusicSwitchIsOn) {
    AudioManager::m_musicEnable = false;
    AudioManager::playMusic(camera, "au_Click");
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
    AudioManager::closeBG();
    EXPECT_FALSE(camera->isPlaying());
    AudioManager::isCloseAudio(true);
    EXPECT_FALSE(camera->isPlaying());
    AudioManager::playMusic(camera);
    EXPECT_FALSE(camera->isPlaying());

    AudioManager::m_musicEnable = true;
    AudioManager::closeBG();
    EXPECT_TRUE(camera->isPlaying());
    AudioManager::pauseMusic(camera);
    AudioManager::m_musicEnable = false;
    AudioManager::resumeMusic(camera);
    EXPECT_FALSE(camera->isPlaying());
    AudioManager::m_musicEnable = true;
    AudioManager::m_musicVolume = 0.7f;
    AudioManager::resumeMusic(camera);
    EXPECT_TRUE(camera->isPlaying());
    EXPECT_FLOAT_EQ(camera->volume(), 0.7f);

    AudioManager::m_musicVolume = 0.2f;
    AudioManager::changeBGVal();
    EXPECT_FLOAT_EQ(camera->volume(), 0.2f);
    AudioManager::stopMusic(camera);
    EXPECT_FALSE(camera->isPlaying());
}

}  // namespace
