/*
 * Acts out an ad SDK with log lines and delayed events. The ready query and the show both read the
 * front of one queue of scripted videos, and an empty queue counts as a video that pays out. A
 * show takes its entry off at once, then reports over the next two frames, holding the events only
 * weakly so that nothing fires once the network is gone.
 */
#include "platform/DesktopAdNetwork.h"

#include "engine/core/Log.h"
#include "platform/Masked.h"
#include "platform/NextFrame.h"

namespace platform {

namespace {

// Any event may be unset, and calling an empty std::function throws.
void fire(const std::function<void()>& event) {
    if (event) event();
}

}  // namespace

std::unique_ptr<AdNetwork> AdNetwork::create() { return std::make_unique<DesktopAdNetwork>(); }

void DesktopAdNetwork::start(const std::string& appKey) {
    engine::log::info("ads: start with app key {}", masked(appKey, 2));
}

bool DesktopAdNetwork::isRewardedVideoReady() {
    const bool ready = next() != Video::notReady;
    engine::log::info("ads: rewarded video ready: {}", ready);
    // Only a notReady entry is used up by the query; any other stays for the show that follows.
    // With closedWithoutReward, notReady queued, the query answers true, the show takes the first
    // entry, the next query answers false and takes the second.
    if (!ready) videos_.pop_front();
    return ready;
}

void DesktopAdNetwork::showRewardedVideo() {
    const Video video = next();
    if (!videos_.empty()) videos_.pop_front();
    engine::log::info("ads: show rewarded video");
    // It opens on the next frame and ends on the one after; the events are read as they fire, so
    // whoever listens then hears them.
    onNextFrame([weak = std::weak_ptr<Events>(events_), video] {
        const std::shared_ptr<Events> events = weak.lock();
        if (!events) return;
        if (video == Video::showFailed) {
            engine::log::info("ads: the rewarded video failed to show");
            if (events->showFailed) events->showFailed("desktop: no video to show");
            return;
        }
        fire(events->opened);
        fire(events->started);
        // The inner step locks again, since the network may be destroyed between the two frames.
        onNextFrame([weak, video] {
            const std::shared_ptr<Events> events = weak.lock();
            if (!events) return;
            if (video == Video::rewarded) {
                fire(events->ended);
                engine::log::info("ads: the rewarded video pays out");
                if (events->rewarded) events->rewarded("DefaultRewardedVideo");
            } else {
                engine::log::info("ads: the rewarded video was closed before its end");
            }
            fire(events->closed);
        });
    });
}

void DesktopAdNetwork::showBanner() { engine::log::info("ads: show banner"); }
void DesktopAdNetwork::hideBanner() { engine::log::info("ads: hide banner"); }

bool DesktopAdNetwork::isInterstitialReady() {
    engine::log::info("ads: interstitial ready: false");
    return false;
}

void DesktopAdNetwork::showInterstitial() { engine::log::info("ads: show interstitial"); }
void DesktopAdNetwork::loadInterstitial() { engine::log::info("ads: load interstitial"); }

}  // namespace platform
