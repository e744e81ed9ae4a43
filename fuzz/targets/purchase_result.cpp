// The store's purchase result ("<shop id>,<result>"), a text the Android side hands the game.
#include <fmt/format.h>

#include "FuzzTarget.h"
#include "services/androidMethd.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    const std::string text = fuzz::text(bytes);
    const auto result = kro::Common::PurchaseResult::parse(text);
    if (!result) return;
    // What is read is exactly two numbers, and reads back as they are.
    const auto again = kro::Common::PurchaseResult::parse(fmt::format("{},{}", result->id, result->result));
    fuzz::check(again && again->id == result->id && again->result == result->result);
    fuzz::check(text.size() <= kro::Common::PurchaseResult::kMaxLength);
}

}  // namespace

ASHVALE_FUZZ_TARGET(purchase_result, {}, nullptr, run);
