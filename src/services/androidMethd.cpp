/*
 * Parses the store's purchase answers and forwards the game's requests to Java methods by name.
 * Requests without an answer go through app() or current(), which differ only in the activity they
 * address; the yes/no queries call the Android side directly because they need the returned value.
 * Both ways share the one object that side() holds. Purchases also keep a count per shop id,
 * raised by Pauches and lowered by takeOrder, so that a parsed result can be matched to a purchase
 * that was started.
 */
#include "services/androidMethd.h"

#include <charconv>

namespace kro::Common {

namespace {

using Target = platform::AndroidSide::Target;

std::optional<int32_t> decimal(std::string_view piece) {
    if (piece.empty()) return std::nullopt;
    // from_chars takes a minus but no plus; a lone minus is no number.
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Both checks are needed: "99999999999" fails with an out-of-range error, while "12x" converts
    // to 12 without an error but stops before the x.
    if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PurchaseResult> PurchaseResult::parse(std::string_view text) {
    // The longest pair of int32 values, "-2147483648,-2147483648", has 23 characters, so the limit
    // refuses no pair written without leading zeros.
    if (text.size() > kMaxLength) return std::nullopt;
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto id = decimal(text.substr(0, comma));
    // Only the first comma splits the text: "7,1" gives id 7 and result 1, but in "7,1,2" the
    // second piece is "1,2", which decimal refuses.
    const auto result = decimal(text.substr(comma + 1));
    if (!id || !result) return std::nullopt;
    return PurchaseResult{*id, *result};
}

platform::AndroidSide& androidMethd::side() {
    if (!s_side) s_side = platform::AndroidSide::create();
    return *s_side;
}

void androidMethd::app(const std::string& method, std::initializer_list<platform::AndroidSide::Arg> args) {
    side().call(Target::appActivity, method, args);
}

void androidMethd::current(const std::string& method, std::initializer_list<platform::AndroidSide::Arg> args) {
    side().call(Target::currentActivity, method, args);
}

void androidMethd::Pauches(int32_t idx, const std::string& sku, const std::string& name, float price,
                           int32_t rewardgold) {
    // Counted before the call, so that an answer arriving while the call still runs already finds
    // its order open.
    ++s_openOrders[idx];
    app("pay", {idx, sku, name, price, rewardgold});
}

bool androidMethd::takeOrder(int32_t idx) {
    const auto open = s_openOrders.find(idx);
    if (open == s_openOrders.end()) return false;
    // An entry exists only while its count is at least 1. Two purchases of entry 3 make the count
    // 2, two answers bring it to 0 and erase it, and a third answer finds nothing and is refused.
    if (--open->second == 0) s_openOrders.erase(open);
    return true;
}

void androidMethd::setResultReceiver(const std::string& objectName) { side().setResultReceiver(objectName); }

// The Java methods are named by strings the compiler cannot check, so a spelling such as
// "dissMissProgress" has to change on both sides together.
void androidMethd::showMobileToast(const std::string& str) { app("showToast", {str}); }
void androidMethd::Rate() { app("Rate"); }
void androidMethd::toWeb(const std::string& url) { app("toWebView", {url}); }
void androidMethd::showProgress() { app("showProgress", {std::string("loading...")}); }
void androidMethd::DisProgress() { app("dissMissProgress"); }

bool androidMethd::isAdsReady(const std::string& platom) {
    return side().callBool(Target::appActivity, "canShowVedioAds", {platom});
}

void androidMethd::showVideoAsd(const std::string& platom) { app("showAds", {platom}); }
void androidMethd::showExitGameDialog() { app("showExitGameDialog"); }
void androidMethd::moreGame() { app("moreGame"); }
void androidMethd::toGooglePlay(const std::string& pkg) { app("toGooglePlay", {pkg}); }

bool androidMethd::isInstallGame(const std::string& package) {
    return side().callBool(Target::appActivity, "isInstallGame", {package});
}

void androidMethd::onEvent(const std::string& key, const std::string& param) { current("tdEvent", {key, param}); }
void androidMethd::EventLevel(int32_t level) { current("tdSetLevel", {level}); }

void androidMethd::onPurchase(const std::string& items, int32_t num, float price) {
    current("onPurchase", {items, num, price});
}

void androidMethd::onUse(const std::string& items, int32_t num) { current("onUse", {items, num}); }
void androidMethd::onTdReward(const std::string& describ, int32_t num) { current("onTdReward", {describ, num}); }
void androidMethd::onMissionBegin(const std::string& levelid) { current("onMissionBegin", {levelid}); }
void androidMethd::onMissionSuccess(const std::string& level) { current("onMissionSuccess", {level}); }

void androidMethd::onMissionFaild(const std::string& level, const std::string& type) {
    current("onMissionFaild", {level, type});
}

}  // namespace kro::Common
