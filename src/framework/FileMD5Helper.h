// The MD5 digest of a file as 32 upper-case hexadecimal digits. Static, no state.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kro {

class FileMD5Helper {
public:
    // The digest of the whole file (read in pieces, never whole into memory); the empty string when the
    // file does not exist or cannot be read.
    static std::string GenerateFileMD5Upper(const std::string& url);

private:
    static std::string byteArrayToString(std::span<const uint8_t> bytes);
};

}  // namespace kro
