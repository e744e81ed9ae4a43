// A secret as the desktop stand-ins write it to their logs and records: every character but the last
// `shown` replaced by "*" (all of them when the secret is no longer than that).
//
//   platform::masked("0a1b2c9f", 2) == "******9f"
#pragma once

#include <string>

namespace platform {

inline std::string masked(const std::string& secret, size_t shown) {
    if (secret.size() <= shown) return std::string(secret.size(), '*');
    return std::string(secret.size() - shown, '*') + secret.substr(secret.size() - shown);
}

}  // namespace platform
