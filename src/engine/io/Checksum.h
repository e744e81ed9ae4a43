// The CRC-32 of a run of bytes (the common polynomial 0xEDB88320, as in PNG and zip), for files that
// must tell a flipped or lost byte from a file that is whole. Stateless.
#pragma once

#include <cstdint>
#include <span>

namespace engine {

class Checksum {
public:
    static uint32_t crc32(std::span<const uint8_t> bytes);
};

}  // namespace engine
