/*
 * Appends values to a growing byte buffer and reads them back through a cursor, pos_, over bytes
 * the reader does not own, so those must outlive it. Nothing in the data marks types or fields:
 * reads must follow the order of the writes. The fixed-size reads go through get, which checks the
 * range before copying and advancing.
 */
#include "engine/io/BinaryIO.h"

#include <bit>
#include <cstring>

#include <fmt/format.h>

// Numbers are copied as they lie in memory, with no byte swapping, so the byte order of the
// machine is that of the file.
static_assert(std::endian::native == std::endian::little, "the file formats are little-endian");

namespace engine {

void BinaryWriter::put(const void* p, size_t n) {
    auto* b = static_cast<const uint8_t*>(p);
    buf_.insert(buf_.end(), b, b + n);
}

void BinaryWriter::writeInt32(int32_t v) { put(&v, 4); }
void BinaryWriter::writeInt64(int64_t v) { put(&v, 8); }
void BinaryWriter::writeFloat(float v) { put(&v, 4); }
void BinaryWriter::writeDouble(double v) { put(&v, 8); }
void BinaryWriter::writeBool(bool v) { buf_.push_back(v ? 1 : 0); }
void BinaryWriter::writeBytes(std::span<const uint8_t> bytes) { put(bytes.data(), bytes.size()); }

void BinaryWriter::writeString(std::string_view s) {
    // The low seven bits go first, and a set top bit means more follow: a length of 300 becomes AC
    // 02, which readString rebuilds as 44 + (2 << 7).
    uint32_t n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
        buf_.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    buf_.push_back(static_cast<uint8_t>(n));
    put(s.data(), s.size());
}

void BinaryReader::need(size_t n, const char* what) const {
    if (n > remaining())
        throw ReadError(fmt::format("{} of {} bytes at offset {} runs past the end ({} bytes left)", what, n, pos_,
                                    remaining()));
}

void BinaryReader::get(void* p, size_t n, const char* what) {
    need(n, what);
    std::memcpy(p, bytes_.data() + pos_, n);
    pos_ += n;
}

int32_t BinaryReader::readInt32() {
    int32_t v;
    get(&v, 4, "an int32");
    return v;
}
int64_t BinaryReader::readInt64() {
    int64_t v;
    get(&v, 8, "an int64");
    return v;
}
float BinaryReader::readFloat() {
    float v;
    get(&v, 4, "a float");
    return v;
}
double BinaryReader::readDouble() {
    double v;
    get(&v, 8, "a double");
    return v;
}
bool BinaryReader::readBool() {
    uint8_t v;
    get(&v, 1, "a bool");
    return v != 0;
}

std::string BinaryReader::readString() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups, at shifts 0 to 28, cover 32 bits; a sixth is refused.
        if (shift > 28) throw ReadError(fmt::format("a bad string length at offset {}", pos_));
        uint8_t b;
        get(&b, 1, "a string length");
        length |= static_cast<uint32_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
    }
    // Checked before the string is built, so a damaged length cannot cause a huge allocation.
    need(length, "a string");
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
}

int32_t BinaryReader::readCount(size_t minBytesEach) {
    size_t at = pos_;
    int32_t n = readInt32();
    // With 4 bytes each and 10 left, a count of 3 is refused since it needs 12. A minimum of 0 is
    // treated as 1.
    if (n < 0 || static_cast<size_t>(n) * std::max<size_t>(minBytesEach, 1) > remaining())
        throw ReadError(fmt::format("a count of {} at offset {} does not fit the {} bytes left", n, at, remaining()));
    return n;
}

}  // namespace engine
