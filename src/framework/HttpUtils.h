// HTTP GET requests that never hold up a frame. Static, no state. `GET` returns a routine that the
// caller starts on one of its components; the transfer is polled once a frame on the main thread, and the
// callback runs there too. The routine (and with it the transfer) ends with that component.
//
//   startRoutine(kro::HttpUtils::GET(url, {{"id", "7"}}, [](int32_t state, const std::string& data) {
//       if (state == 1) ...;   // data is the body; on failure state is 0 and data the error text
//   }));
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Routine.h"

namespace kro {

class HttpUtils {
public:
    // state 1 with the body, or 0 with the error text.
    using httpCallBack = std::function<void(int32_t state, const std::string& data)>;
    // state 1 with the body's bytes and "success", or 0 with no bytes and the error text.
    using httpCallBackWithBuffer =
        std::function<void(int32_t state, const std::optional<std::vector<uint8_t>>& data, const std::string& msg)>;
    // Query parameters in the order they are sent.
    using QueryMap = std::vector<std::pair<std::string, std::string>>;

    // Only http and https URLs are fetched. timeoutSeconds bounds the whole transfer.
    static engine::Routine GET(std::string url, QueryMap get, httpCallBack callback, int32_t timeoutSeconds = 30);
    static engine::Routine GET(std::string url, QueryMap get, httpCallBackWithBuffer callback,
                               int32_t timeoutSeconds = 30);

    // url followed by "?" and key=value pairs joined by "&", each percent-encoded; url alone for no pairs.
    static std::string buildUrl(std::string_view url, const QueryMap& get);
    // Every byte outside A-Z, a-z, 0-9 and "-._~" as %XX (upper-case hexadecimal).
    static std::string percentEncode(std::string_view text);

private:
    struct Result {
        bool ok = false;
        std::string body;   // the body, or the error text
    };
    static engine::Routine request(std::string url, int32_t timeoutSeconds, std::function<void(Result&)> done);
};

}  // namespace kro
