// An object graph (map state, teammate file) as a game written before the integrity check wrote it:
// format version 1, the same graph without the CRC-32 after the version.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/FileUtils.h"

namespace testing_support {

inline std::vector<uint8_t> olderGraph(const std::vector<uint8_t>& checked) {
    std::vector<uint8_t> older(checked.begin(), checked.begin() + 4);  // the magic
    const uint32_t version = kro::FileUtils::graphFormatVersion;
    for (int i = 0; i < 4; ++i) older.push_back(static_cast<uint8_t>(version >> (8 * i)));
    older.insert(older.end(), checked.begin() + 12, checked.end());
    return older;
}

}  // namespace testing_support
