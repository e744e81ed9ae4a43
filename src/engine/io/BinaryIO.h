// Little-endian binary writing and reading in memory, field by field: 32- and 64-bit integers, floats,
// doubles, one-byte booleans and UTF-8 strings prefixed by their byte length in 7-bit groups. The reader
// checks every read, count and length against the bytes that remain and throws ReadError past the end,
// so a damaged file is rejected as a whole by whoever reads it.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class BinaryWriter {
public:
    void writeInt32(int32_t v);
    void writeInt64(int64_t v);
    void writeFloat(float v);
    void writeDouble(double v);
    void writeBool(bool v);
    void writeString(std::string_view s);
    void writeBytes(std::span<const uint8_t> bytes);

    const std::vector<uint8_t>& bytes() const { return buf_; }
    std::vector<uint8_t> take() { return std::move(buf_); }
    size_t size() const { return buf_.size(); }

private:
    void put(const void* p, size_t n);
    std::vector<uint8_t> buf_;
};

class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    int32_t readInt32();
    int64_t readInt64();
    float readFloat();
    double readDouble();
    bool readBool();
    std::string readString();
    // A count of elements that follow, each at least minBytesEach long: refused when negative or when
    // the bytes left cannot hold that many.
    int32_t readCount(size_t minBytesEach = 1);

    size_t position() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    void need(size_t n, const char* what) const;
    void get(void* p, size_t n, const char* what);
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace engine
