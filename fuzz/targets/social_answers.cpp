// The desktop social network's scripts of answers, texts of the settings store.
#include "FuzzTarget.h"
#include "platform/DesktopSocialNetwork.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    using platform::DesktopSocialNetwork;
    const std::string text = fuzz::text(bytes);
    const auto script = DesktopSocialNetwork::parseScript(text);
    if (!script) return;
    fuzz::check(text.size() <= DesktopSocialNetwork::kMaxScriptLength);
    fuzz::check(script->size() <= DesktopSocialNetwork::kMaxAnswers);
}

}  // namespace

ASHVALE_FUZZ_TARGET(social_answers, {}, nullptr, run);
