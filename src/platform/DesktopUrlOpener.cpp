/*
 * Logs the address instead of opening it, and turns an empty one away with a warning.
 */
#include "engine/core/Log.h"
#include "platform/UrlOpener.h"

namespace platform {

void openUrl(const std::string& url) {
    if (url.empty()) {
        engine::log::warn("url: no address to open");
        return;
    }
    engine::log::info("url: open \"{}\"", url);
}

}  // namespace platform
