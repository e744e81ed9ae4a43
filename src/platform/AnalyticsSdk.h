// The game-analytics SDK as the game sees it: start with an app id and a channel, an account with a game
// server, custom events with a parameter table, charge request and success, item purchase, and an end
// signal. The analytics wrapper owns one for its lifetime; create() gives the platform's own (on the
// desktop, a stand-in that records every call).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform {

class AnalyticsSdk {
  public:
    using Params = std::map<std::string, int32_t>;

    // The player's analytics account.
    class Account {
      public:
        virtual ~Account() = default;
        virtual void setGameServer(const std::string& server) = 0;
    };

    static std::unique_ptr<AnalyticsSdk> create();

    virtual ~AnalyticsSdk() = default;
    virtual void start(const std::string& appId, const std::string& channelId) = 0;
    virtual std::string deviceId() const = 0;
    virtual std::shared_ptr<Account> setAccount(const std::string& accountId) = 0;
    virtual void onEvent(const std::string& eventId, const Params& params) = 0;
    // amount: in the currency's smallest unit as the shop counts it; virtualAmount: in-game currency.
    virtual void onChargeRequest(const std::string& orderId, const std::string& iapId, int32_t amount,
                                 const std::string& currencyType, int32_t virtualAmount,
                                 const std::string& paymentType) = 0;
    virtual void onChargeSuccess(const std::string& orderId) = 0;
    virtual void onPurchase(const std::string& item, int32_t count, int32_t virtualPrice) = 0;
    virtual void end() = 0;
};

}  // namespace platform
