// The analytics SDK on the desktop: nothing leaves the machine. Every call is written as one JSON line
// appended to "analytics.jsonl" in the persistent data folder, and as an information line in the log, so
// developers and tests can see what the game reports. The app id is recorded with all but its last four
// digits masked. Made by AnalyticsSdk::create; owned by the analytics wrapper.
//
//   {"call":"onEvent","eventId":"地图解锁","params":{"Prefabs/map/CaveOutSide":1}}
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/AnalyticsSdk.h"

namespace platform {

class DesktopAnalyticsSdk final : public AnalyticsSdk {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kDeviceId = "desktop";

    // The file the calls are appended to.
    static std::filesystem::path recordFile();

    void start(const std::string& appId, const std::string& channelId) override;
    std::string deviceId() const override { return kDeviceId; }
    std::shared_ptr<Account> setAccount(const std::string& accountId) override;
    void onEvent(const std::string& eventId, const Params& params) override;
    void onChargeRequest(const std::string& orderId, const std::string& iapId, int32_t amount,
                         const std::string& currencyType, int32_t virtualAmount,
                         const std::string& paymentType) override;
    void onChargeSuccess(const std::string& orderId) override;
    void onPurchase(const std::string& item, int32_t count, int32_t virtualPrice) override;
    void end() override;

    static void record(const nlohmann::json& call);
};

}  // namespace platform
