/*
 * Turns the reporting calls into one JSON object each and hands it to record, which logs it and
 * appends it to the record file. record is static and keeps no state, so the account object can
 * write through it without a pointer to the SDK that made it. Keys are stored sorted by name, so a
 * line's order differs from the order in the code: a purchase begins with call, count, item.
 */
#include "platform/DesktopAnalyticsSdk.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "platform/Masked.h"

namespace platform {

namespace {

// Holds only its id, so it stays usable after the SDK object is destroyed.
class DesktopAccount final : public AnalyticsSdk::Account {
  public:
    explicit DesktopAccount(std::string id) : id_(std::move(id)) {}
    void setGameServer(const std::string& server) override {
        DesktopAnalyticsSdk::record({{"call", "setGameServer"}, {"account", id_}, {"gameServer", server}});
    }

  private:
    std::string id_;
};

}  // namespace

std::unique_ptr<AnalyticsSdk> AnalyticsSdk::create() { return std::make_unique<DesktopAnalyticsSdk>(); }

std::filesystem::path DesktopAnalyticsSdk::recordFile() {
    return engine::App::persistentDataPath() / kFileName;
}

void DesktopAnalyticsSdk::record(const nlohmann::json& call) {
    // Texts the game hands over may be any bytes; a bad sequence must not end the game.
    std::string line = call.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    engine::log::info("analytics {}", line);
    // Opened for each call and closed on return, so no file stays open between calls; append mode
    // keeps the lines of earlier runs. Binary mode keeps the line end a single character on every
    // platform.
    std::ofstream out(recordFile(), std::ios::app | std::ios::binary);
    out << line << '\n';
    // A file that did not open leaves the stream failed through the write, so this test reports it
    // too; the game goes on either way.
    if (!out) engine::log::warn("analytics: cannot append to {}", recordFile().string());
}

void DesktopAnalyticsSdk::start(const std::string& appId, const std::string& channelId) {
    record({{"call", "start"}, {"appId", masked(appId, 4)}, {"channelId", channelId}});
}

std::shared_ptr<AnalyticsSdk::Account> DesktopAnalyticsSdk::setAccount(const std::string& accountId) {
    record({{"call", "setAccount"}, {"account", accountId}});
    return std::make_shared<DesktopAccount>(accountId);
}

void DesktopAnalyticsSdk::onEvent(const std::string& eventId, const Params& params) {
    record({{"call", "onEvent"}, {"eventId", eventId}, {"params", params}});
}

void DesktopAnalyticsSdk::onChargeRequest(const std::string& orderId, const std::string& iapId,
                                          int32_t amount, const std::string& currencyType,
                                          int32_t virtualAmount, const std::string& paymentType) {
    record({{"call", "onChargeRequest"},
            {"orderId", orderId},
            {"iapId", iapId},
            {"amount", amount},
            {"currencyType", currencyType},
            {"virtualAmount", virtualAmount},
            {"paymentType", paymentType}});
}

void DesktopAnalyticsSdk::onChargeSuccess(const std::string& orderId) {
    record({{"call", "onChargeSuccess"}, {"orderId", orderId}});
}

void DesktopAnalyticsSdk::onPurchase(const std::string& item, int32_t count, int32_t virtualPrice) {
    record({{"call", "onPurchase"}, {"item", item}, {"count", count}, {"virtualPrice", virtualPrice}});
}

void DesktopAnalyticsSdk::end() { record({{"call", "end"}}); }

}  // namespace platform
