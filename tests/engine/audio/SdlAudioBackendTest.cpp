/*
 * Runs the SDL back-end itself on SDL's dummy driver: it decodes real files, then starts, pauses,
 * resumes and stops voices on them. A voice handle carries its channel, but the tests require that
 * it stands for one playback and not for whatever the channel plays next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

const std::filesystem::path kClips = std::filesystem::path(ASHVALE_TEST_DATA_DIR) / "audio";

// SDL's dummy driver mixes into nothing, so the real back-end runs without a sound card.
class SdlAudioBackendTest : public ::testing::Test {
  protected:
    // The variable has to be set before the back-end opens, as SDL picks its driver when audio is
    // initialised. Without that driver the tests are skipped, not failed.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = SdlAudioBackend::open();
        if (!backend) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, DecodesAndControlsAVoice) {
    auto sound = backend->load(kClips / "au_Click.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(sound->length(), 0.05f, 1e-3);  // 400 samples at 8 kHz, whatever the device's rate

    // The sound loops, because a clip of 0.05 s could otherwise end by itself between the checks.
    auto voice = backend->play(*sound, 0.5f, true);
    ASSERT_FALSE(voice.empty());
    EXPECT_TRUE(backend->isPlaying(voice));
    backend->pause(voice);
    EXPECT_FALSE(backend->isPlaying(voice));
    backend->resume(voice);
    EXPECT_TRUE(backend->isPlaying(voice));
    backend->stop(voice);
    EXPECT_FALSE(backend->isPlaying(voice));
}

TEST_F(SdlAudioBackendTest, AnOldVoiceCannotTouchTheNextOneOnItsChannel) {
    auto sound = backend->load(kClips / "au_Click.wav");
    ASSERT_NE(sound, nullptr);
    auto first = backend->play(*sound, 1, true);
    backend->stop(first);
    auto second = backend->play(*sound, 1, true);
    // The test proves something only if the channel is used again, so a different channel ends it
    // here.
    ASSERT_EQ(first.channel, second.channel);
    // The old handle names the right channel but a finished playback, so stopping or pausing
    // through it must leave the second voice alone.
    backend->stop(first);
    backend->pause(first);
    EXPECT_FALSE(backend->isPlaying(first));
    EXPECT_TRUE(backend->isPlaying(second));
}

TEST_F(SdlAudioBackendTest, AnUndecodableFileIsALogLine) {
    log::Capture cap;
    EXPECT_EQ(backend->load(kClips / "broken.wav"), nullptr);
    EXPECT_TRUE(cap.has(log::Level::error, {"broken.wav", "cannot be decoded"}));
}

}  // namespace
