// One value to put into a log line: a text, a number, true/false, a character or an address, held as
// the line's formatter in Log.cpp reads it. Made by the log functions from their arguments and alive
// only during the call; a text is seen where it stands, never copied. Keeps the formatting library
// out of every file that writes to the log.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::log {

class LogArg {
public:
    enum class Kind : uint8_t { text, integer, unsignedInteger, single, decimal, boolean, character, address };

    LogArg(std::string_view s) : kind_(Kind::text), text_(s) {}
    LogArg(const std::string& s) : kind_(Kind::text), text_(s) {}
    LogArg(const char* s) : kind_(Kind::text), text_(s ? s : "(null)") {}
    LogArg(char* s) : LogArg(static_cast<const char*>(s)) {}
    LogArg(bool b) : kind_(Kind::boolean), integer_(b) {}
    LogArg(char c) : kind_(Kind::character), integer_(c) {}
    template <std::signed_integral T>
    LogArg(T v) : kind_(Kind::integer), integer_(v) {}
    template <std::unsigned_integral T>
    LogArg(T v) : kind_(Kind::unsignedInteger), unsigned_(v) {}
    LogArg(float v) : kind_(Kind::single), single_(v) {}  // shortest as a float: 0.1f reads "0.1"
    template <std::floating_point T>
    LogArg(T v) : kind_(Kind::decimal), decimal_(static_cast<double>(v)) {}
    LogArg(const void* p) : kind_(Kind::address), address_(p) {}

    Kind kind() const { return kind_; }
    std::string_view text() const { return text_; }
    int64_t integer() const { return integer_; }
    uint64_t unsignedInteger() const { return unsigned_; }
    float single() const { return single_; }
    double decimal() const { return decimal_; }
    const void* address() const { return address_; }

private:
    Kind kind_;
    std::string_view text_;
    union {
        int64_t integer_ = 0;
        uint64_t unsigned_;
        float single_;
        double decimal_;
        const void* address_;
    };
};

}  // namespace engine::log
