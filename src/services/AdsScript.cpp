#include "services/AdsScript.h"

#include "engine/core/Log.h"

platform::AdNetwork& AdsScript::network() {
    if (s_network) return *s_network;
    s_network = platform::AdNetwork::create();
    platform::AdNetwork::Events events;
    events.closed = [] {
        m_hasVideo = false;
        // A video closed before it paid out is a failure, told once; the reward, when it came, was first.
        finish(false);
    };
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
    return *s_network;
}

void AdsScript::initAds() { network(); }

void AdsScript::finish(bool rewarded) {
    if (!s_awaitingOutcome) return;
    s_awaitingOutcome = false;
    mVideoCallback(rewarded, network().name());
}

void AdsScript::RequestVideo(const std::string& /*platom*/) {
    platform::AdNetwork& ads = network();
    if (!ads.isRewardedVideoReady()) {
        mVideoCallback(false, ads.name());
        return;
    }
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
    if (!mVideoCallback.empty() && m_hasVideo) return false;
    mVideoCallback.clear();
    return true;
}
