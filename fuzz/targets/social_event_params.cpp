// The parameters of a social app event: "name,value" pairs separated by ";".
#include "FuzzTarget.h"
#include "services/FaceBookUtils.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    const std::string text = fuzz::text(bytes);
    const auto params = FaceBookUtils::eventParams(text);
    if (!params) return;
    fuzz::check(text.size() <= FaceBookUtils::kMaxEventParamsLength);
    // What is read is read back the same from the pairs written again.
    std::string again;
    for (const auto& [name, value] : *params) {
        fuzz::check(!name.empty() && name.find(',') == std::string::npos && name.find(';') == std::string::npos);
        again += name + "," + value + ";";
    }
    fuzz::check(FaceBookUtils::eventParams(again) == params || again.size() > FaceBookUtils::kMaxEventParamsLength);
}

}  // namespace

ASHVALE_FUZZ_TARGET(social_event_params, {}, nullptr, run);
