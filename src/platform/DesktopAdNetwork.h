// The ad SDK on the desktop: no ad is shown. Every call is written to the log; a rewarded video is
// "played" as the SDK's events: opened and started on the next frame, the rest on the frame after. By default a video
// is ready and pays out (opened, started, ended, rewarded, closed); tests script the coming videos in order.
// Interstitials are never ready. Made by AdNetwork::create; owned by the rewarded-video wrapper.
//
//   network.script({DesktopAdNetwork::Video::closedWithoutReward, DesktopAdNetwork::Video::notReady});
#pragma once

#include <deque>
#include <memory>

#include "platform/AdNetwork.h"

namespace platform {

class DesktopAdNetwork final : public AdNetwork {
public:
    enum class Video {
        rewarded,             // opened, started, ended, rewarded, closed
        closedWithoutReward,  // opened, started, closed: the player skipped it
        showFailed,           // the show fails with an error
        notReady,             // the ready query answers false
    };

    static constexpr const char* kName = "desktop";

    // The coming videos, in order; once they are used up, every video is ready and pays out.
    void script(std::deque<Video> videos) { videos_ = std::move(videos); }

    void start(const std::string& appKey) override;
    void setEvents(Events events) override { *events_ = std::move(events); }
    std::string name() const override { return kName; }
    bool isRewardedVideoReady() override;
    void showRewardedVideo() override;
    void showBanner() override;
    void hideBanner() override;
    bool isInterstitialReady() override;
    void showInterstitial() override;
    void loadInterstitial() override;

private:
    Video next() const { return videos_.empty() ? Video::rewarded : videos_.front(); }

    std::deque<Video> videos_;
    // Shared with the videos still to end, which hold it weakly: a video that ends after the network went
    // tells nobody.
    std::shared_ptr<Events> events_ = std::make_shared<Events>();
};

}  // namespace platform
