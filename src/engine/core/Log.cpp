/*
 * Turns log calls into finished lines and delivers them to the console and to the listening
 * captures. Typed arguments are first rebuilt as a store the formatting library can read, then
 * formatted at run time, and the text goes through the same write that plain lines use. Captures
 * add themselves to a shared list when made and leave it when destroyed.
 */
#include "engine/core/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine::log {

namespace {
bool g_console = true;
// A local static is built on first use, so a Capture made during static initialization still finds
// a ready list.
std::vector<Capture*>& captures() {
    static std::vector<Capture*> list;
    return list;
}
}  // namespace

void setConsoleEnabled(bool enabled) { g_console = enabled; }

void write(Level level, std::string_view text) {
    if (g_console) {
        switch (level) {
            // The text is passed as an argument, so braces inside it are not read as fields.
            case Level::info: spdlog::info("{}", text); break;
            case Level::warning: spdlog::warn("{}", text); break;
            case Level::error: spdlog::error("{}", text); break;
        }
    }
    for (Capture* c : captures()) c->lines_.push_back({level, std::string(text)});
}

void writeFormatted(Level level, std::string_view format, std::initializer_list<LogArg> args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const LogArg& a : args) {
        switch (a.kind()) {
            case LogArg::Kind::text:
                store.push_back(a.text());
                break;
            case LogArg::Kind::integer:
                store.push_back(a.integer());
                break;
            case LogArg::Kind::unsignedInteger:
                store.push_back(a.unsignedInteger());
                break;
            case LogArg::Kind::single:
                store.push_back(a.single());
                break;
            case LogArg::Kind::decimal:
                store.push_back(a.decimal());
                break;
            case LogArg::Kind::boolean:
                // A boolean travels in the integer slot; turning it back makes "{}" print true
                // rather than 1.
                store.push_back(a.integer() != 0);
                break;
            case LogArg::Kind::character:
                // Likewise, 'A' prints as A and not as 65.
                store.push_back(static_cast<char>(a.integer()));
                break;
            case LogArg::Kind::address:
                store.push_back(a.address());
                break;
        }
    }
    std::string text;
    try {
        text = fmt::vformat(format, store);
    } catch (const fmt::format_error& e) {
        // The build-time check counts fields but does not match types, so "{:d}" with a text gets
        // this far. The line is kept along with the reason.
        text = std::string(format) + " (the log format does not fit its arguments: " + e.what() + ")";
    }
    write(level, text);
}

Capture::Capture() { captures().push_back(this); }
// The list holds bare pointers, so a capture must leave it before its lines are gone.
Capture::~Capture() { std::erase(captures(), this); }

int Capture::count(Level level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const Line& l) { return l.level == level; }));
}

// The fragments may stand in any order but must share one line. With no fragments, one line of the
// level is enough.
bool Capture::has(Level level, std::initializer_list<std::string_view> fragments) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && std::all_of(fragments.begin(), fragments.end(), [&](std::string_view f) {
                   return l.text.find(f) != std::string::npos;
               });
    });
}

}  // namespace engine::log
