// The game's only way into the app's own Android code: each call goes to a static Java method of the
// app's activity class or of the engine's current activity, through the platform's Android side (on the
// desktop a stand-in that logs what the device would do). Static; the calls keep no state of their own
// beyond the purchases started and not yet answered, which the purchase result is checked against.
//
//   kro::Common::androidMethd::Pauches(item.id, item.sku, item.name, item.price, 0);
//   // later, with the text the store sent back:
//   if (auto r = kro::Common::PurchaseResult::parse(text); r && kro::Common::androidMethd::takeOrder(r->id)) ...
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ProcessStatic.h"
#include "platform/AndroidSide.h"

namespace kro::Common {

// A store's answer to a purchase: "<shop id>,<result>", two decimal integers and nothing else; result 1
// is a success.
struct PurchaseResult {
    // A longer text is no answer of the store.
    static constexpr size_t kMaxLength = 24;

    int32_t id = 0;
    int32_t result = 0;

    // None for anything but two decimal integers (an optional minus, digits, within the int range)
    // separated by one ",".
    static std::optional<PurchaseResult> parse(std::string_view text);
};

class androidMethd {
public:
    // A store purchase of shop entry idx; the price in hundredths of the currency unit. The answer comes
    // later as a purchase result (MianCamera::PauchesComplete).
    static void Pauches(int32_t idx, const std::string& sku, const std::string& name, float price, int32_t rewardgold);
    static void showMobileToast(const std::string& str);
    static void Rate();
    static void toWeb(const std::string& url);
    static void showProgress();
    static void DisProgress();
    static bool isAdsReady(const std::string& platom);
    static void showVideoAsd(const std::string& platom);
    static void showExitGameDialog();
    static void moreGame();
    static void toGooglePlay(const std::string& pkg);
    static bool isInstallGame(const std::string& package);
    static void onEvent(const std::string& key, const std::string& param);
    static void EventLevel(int32_t level);
    static void onPurchase(const std::string& items, int32_t num, float price);
    static void onUse(const std::string& items, int32_t num);
    static void onTdReward(const std::string& describ, int32_t num);
    static void onMissionBegin(const std::string& levelid);
    static void onMissionSuccess(const std::string& level);
    static void onMissionFaild(const std::string& level, const std::string& type);
    static void shareFaceBook() {}

    // True, once, for each purchase of shop entry idx that Pauches started in this run and no result has
    // answered yet; the answer closes it.
    static bool takeOrder(int32_t idx);
    // The scene object that receives the purchase results.
    static void setResultReceiver(const std::string& objectName);
    // The platform's Android side, made on first use.
    static platform::AndroidSide& side();

private:
    static void app(const std::string& method, std::initializer_list<platform::AndroidSide::Arg> args = {});
    static void current(const std::string& method, std::initializer_list<platform::AndroidSide::Arg> args = {});

    static inline std::shared_ptr<platform::AndroidSide> s_side;
    static inline const ProcessStatic<std::shared_ptr<platform::AndroidSide>> s_sideAtStart{s_side};
    static inline std::map<int32_t, int32_t> s_openOrders;  // shop id -> purchases awaiting their result
    static inline const ProcessStatic<std::map<int32_t, int32_t>> s_openOrdersAtStart{s_openOrders};
};

}  // namespace kro::Common
