// The rewarded-video wrapper on the desktop ad network: every video that was shown tells its requester
// once, true only for a paid-out video; a video closed before its end and a failed show tell false, and
// no ready video tells false at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "platform/DesktopAdNetwork.h"
#include "game/ProcessReset.h"
#include "services/AdsScript.h"
#include "support/EngineTest.h"

namespace {

using Video = platform::DesktopAdNetwork::Video;

// Collects in told what the wrapper reports, so that a test can check the number of reports as
// well as their values.
class AdsScriptTest : public testing_support::EngineTest {
protected:
    std::vector<bool> told;
    // The cast to a reference throws std::bad_cast if another network is installed, so a test
    // stops here and does not script the wrong object.
    platform::DesktopAdNetwork& network = dynamic_cast<platform::DesktopAdNetwork&>(AdsScript::network());

    AdsScriptTest() {
        AdsScript::mVideoCallback += [this](bool rewarded, std::string name) {
            told.push_back(rewarded);
            EXPECT_EQ(name, platform::DesktopAdNetwork::kName);
        };
    }
};

TEST_F(AdsScriptTest, EachVideoTellsItsOutcomeOnce) {
    struct Case {
        Video video;
        bool rewarded;
    };
    for (const Case& c :
         {Case{Video::rewarded, true}, Case{Video::closedWithoutReward, false}, Case{Video::showFailed, false}}) {
        told.clear();
        network.script({c.video});
        AdsScript::RequestVideo("");
        // The request only starts the video. Until a later frame brings the outcome, m_hasVideo is
        // set and nothing has been told.
        EXPECT_TRUE(AdsScript::m_hasVideo);
        EXPECT_TRUE(told.empty());
        frames(2);
        // Comparing the whole vector checks the count too: a rewarded video told twice would give
        // {true, true} and fail.
        EXPECT_EQ(told, std::vector<bool>{c.rewarded}) << static_cast<int>(c.video);
        EXPECT_FALSE(AdsScript::m_hasVideo);
    }
}

TEST_F(AdsScriptTest, NoReadyVideoTellsFalseAtOnce) {
    network.script({Video::notReady});
    AdsScript::RequestVideo("");
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_FALSE(AdsScript::m_hasVideo);
    // The false was told inside RequestVideo itself. These frames show that no second report
    // follows it.
    frames(2);
    EXPECT_EQ(told, std::vector<bool>{false});
}

TEST_F(AdsScriptTest, CanPlayVideoIsFalseOnlyWhileARequesterWaits) {
    AdsScript::RequestVideo("");
    EXPECT_FALSE(AdsScript::canplayVideo());
    frames(2);
    EXPECT_TRUE(AdsScript::canplayVideo());
    EXPECT_TRUE(AdsScript::mVideoCallback.empty());
}

class AdsStartTest : public testing_support::EngineTest {
  protected:
    // Settings is shared by the whole process, so the key is removed here even when an assertion
    // fails; otherwise a later test would find it.
    ~AdsStartTest() override { engine::Settings::instance().deleteKey(AdsScript::kAppKeyKey); }
};

TEST_F(AdsStartTest, TheSdkStartsOnlyWithAWellFormedKeyWhichTheLogMasks) {
    // The refused keys are empty, one character short, in capitals, or hold a g, which is no
    // hexadecimal digit. The accepted key below has eight lowercase hexadecimal digits.
    for (const char* key : {"", "0a1b2c3", "0A1B2C3D", "0a1b2c3g"}) {
        game::resetProcess();
        engine::Settings::instance().setString(AdsScript::kAppKeyKey, key);
        // A new capture for each key keeps a warning from an earlier round from satisfying this
        // round's check.
        engine::log::Capture cap;
        AdsScript::initAds();
        EXPECT_TRUE(cap.has(engine::log::Level::warning, {"ads not started", AdsScript::kAppKeyKey})) << key;
    }
    game::resetProcess();
    engine::Settings::instance().setString(AdsScript::kAppKeyKey, "0a1b2c9f");
    engine::log::Capture cap;
    AdsScript::initAds();
    // The second call checks that starting again is harmless: it must not bring a warning.
    AdsScript::initAds();
    EXPECT_EQ(cap.count(engine::log::Level::warning), 0);
    // Of the eight characters the first six become stars and the last two stay readable. The next
    // check makes sure that those six do not appear in another info line.
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"ads: start with app key ******9f"}));
    EXPECT_FALSE(cap.has(engine::log::Level::info, {"0a1b2c"}));
}

}  // namespace
