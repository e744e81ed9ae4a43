/*
 * Turns the ad SDK's events into one answer for a shown video. RequestVideo raises the flags and
 * shows the video; whichever of rewarded, closed or showFailed comes first lowers
 * s_awaitingOutcome in finish(), which tells mVideoCallback. The other calls reach the SDK through
 * network(), which makes and starts it the first time.
 */
#include "services/AdsScript.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"

platform::AdNetwork& AdsScript::network() {
    if (s_network) return *s_network;
    s_network = platform::AdNetwork::create();
    platform::AdNetwork::Events events;
    events.closed = [] {
        m_hasVideo = false;
        // A video closed before it paid out is a failure, told once; the reward, when it came, was first.
        finish(false);
    };
    // The end of playback frees m_hasVideo but tells nothing: the outcome still waits for the
    // reward or the close.
    events.ended = [] { m_hasVideo = false; };
    events.rewarded = [](const std::string&) {
        m_hasVideo = false;
        finish(true);
    };
    events.showFailed = [](const std::string& error) {
        m_hasVideo = false;
        finish(false);
        engine::log::info("{}", error);
    };
    s_network->setEvents(std::move(events));
    const std::string key = engine::Settings::instance().getString(kAppKeyKey);
    if (isAppKey(key)) {
        s_network->start(key);
        s_network->loadInterstitial();
    } else {
        engine::log::warn("ads not started: the setting '{}' must hold the ad app key, 8 lower-case hexadecimal digits",
                          kAppKeyKey);
    }
    return *s_network;
}

bool AdsScript::isAppKey(std::string_view key) {
    return key.size() == 8 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void AdsScript::initAds() { network(); }

void AdsScript::finish(bool rewarded) {
    if (!s_awaitingOutcome) return;
    // Lowered before the callback, so a handler that requests another video at once does not have
    // its new flag wiped.
    s_awaitingOutcome = false;
    mVideoCallback(rewarded, network().name());
}

void AdsScript::RequestVideo(const std::string& /*platom*/) {
    platform::AdNetwork& ads = network();
    if (!ads.isRewardedVideoReady()) {
        mVideoCallback(false, ads.name());
        return;
    }
    // Both flags go up before the show, so that an event raised inside showRewardedVideo() still
    // finds them.
    m_hasVideo = true;
    s_awaitingOutcome = true;
    ads.showRewardedVideo();
}

void AdsScript::showBanner() { network().showBanner(); }
void AdsScript::DisBanner() { network().hideBanner(); }

void AdsScript::RequestInterstitial() {
    platform::AdNetwork& ads = network();
    if (ads.isInterstitialReady()) ads.showInterstitial();
    ads.loadInterstitial();
}

bool AdsScript::canplayVideo() {
    // With no handler left nobody waits for the outcome, so m_hasVideo alone does not refuse a new
    // video.
    if (!mVideoCallback.empty() && m_hasVideo) return false;
    mVideoCallback.clear();
    return true;
}
