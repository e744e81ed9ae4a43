// The ad SDK as the game sees it: rewarded videos (ready query, show, and the events opened, closed,
// availability changed, started, ended, rewarded and show failed), a banner and interstitials. The
// rewarded-video wrapper (AdsScript) owns one for the process and sets its events once; create() gives
// the platform's own (on the desktop, a stand-in that logs every call and plays scripted videos).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class AdNetwork {
public:
    // The rewarded-video events; any may be unset.
    struct Events {
        std::function<void()> opened, closed, started, ended;
        std::function<void(bool)> availabilityChanged;
        std::function<void(const std::string& placement)> rewarded;
        std::function<void(const std::string& error)> showFailed;
    };

    static std::unique_ptr<AdNetwork> create();

    virtual ~AdNetwork() = default;
    // Starts the SDK with the app's ad key.
    virtual void start(const std::string& appKey) = 0;
    virtual void setEvents(Events events) = 0;
    // The network's name, handed to the video's requester.
    virtual std::string name() const = 0;
    virtual bool isRewardedVideoReady() = 0;
    // The outcome comes later through the events.
    virtual void showRewardedVideo() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual void loadInterstitial() = 0;
};

}  // namespace platform
