// The pending-purchase entry of the settings store: shop ids joined by ",", read back by the save's load.
#include <algorithm>

#include "FuzzTarget.h"
#include "engine/core/Log.h"
#include "state/PlayerSaveFile.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    const std::string entry = fuzz::text(bytes);
    const auto pieces = PlayerSaveFile::parsePendingPurchases(entry);
    // One piece per comma and one more, or none at all.
    if (!pieces.empty())
        fuzz::check(pieces.size() == static_cast<size_t>(std::count(entry.begin(), entry.end(), ',')) + 1);
    for (const auto& piece : pieces) fuzz::check(!piece || *piece >= 0);
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    pending_purchases, {}, [] { engine::log::setConsoleEnabled(false); }, run);
