// The rewarded-video wrapper around the ad SDK: plays a rewarded video and tells the requesters, through
// mVideoCallback, whether the reward was earned; also the banner and interstitial calls. Static; the ad
// SDK (the platform's AdNetwork, on the desktop a stand-in) is made on first use and lives for the
// process, with the wrapper's handlers of its events set once.
//
// The SDK is started with the ad app key, a setting of the settings store (kAppKeyKey: 8 lower-case
// hexadecimal digits, never part of the code), and begins loading an interstitial; without a well-formed
// key it is not started and a warning names the setting.
//
// A requester adds its handler to mVideoCallback, calls RequestVideo and removes its handler when it is
// told. Every video that was shown ends with exactly one call of mVideoCallback: true when the SDK paid
// out, false when the show failed or the video was closed without its reward.
//
//   AdsScript::mVideoCallback += {this, &StoreView::watchSuccess};
//   AdsScript::RequestVideo("");
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Delegate.h"
#include "framework/ProcessStatic.h"
#include "platform/AdNetwork.h"

class AdsScript {
public:
    static constexpr const char* kAppKeyKey = "ads_app_key";

    // (the reward was earned, the ad network's name)
    using VideoComplete = kro::Delegate<bool, std::string>;

    static inline VideoComplete mVideoCallback;
    static inline const kro::ProcessStatic<VideoComplete> s_videoCallbackAtStart{mVideoCallback};
    // A video was shown and has not yet closed, ended, paid out or failed.
    static inline bool m_hasVideo = false;
    static inline const kro::ProcessStatic<bool> s_hasVideoAtStart{m_hasVideo};

    // Starts the SDK and sets the handlers of its rewarded-video events (once; later calls change nothing).
    static void initAds();
    // True for 8 lower-case hexadecimal digits.
    static bool isAppKey(std::string_view key);
    // Plays a rewarded video when one is ready; else tells mVideoCallback false at once.
    static void RequestVideo(const std::string& platom);
    static void showBanner();
    static void DisBanner();
    // Shows an interstitial when one is ready, then loads the next.
    static void RequestInterstitial();
    // False while a requester waits on a video being shown; otherwise drops every handler and answers true.
    static bool canplayVideo();
    static void adsDataCallback(int32_t /*state*/, const std::string& /*data*/) {}

    // The platform's ad SDK, made with its handlers on first use.
    static platform::AdNetwork& network();

private:
    // Tells mVideoCallback the outcome of the video being shown, once.
    static void finish(bool rewarded);

    static inline std::shared_ptr<platform::AdNetwork> s_network;
    static inline const kro::ProcessStatic<std::shared_ptr<platform::AdNetwork>> s_networkAtStart{s_network};
    // A video was shown and its outcome is not yet told.
    static inline bool s_awaitingOutcome = false;
    static inline const kro::ProcessStatic<bool> s_awaitingOutcomeAtStart{s_awaitingOutcome};
};
