// The engine's log: info, warning and error lines to the console through spdlog. Tests and the
// on-screen debug log can listen to the lines as they are written. Lines are formatted as the
// formatting library does ("{}" for each argument, "{:.2f}" and the rest as it reads them). The count of
// fields is checked while building (LogFormat.h); a format the formatter still cannot apply to its
// arguments is written as it stands, with a note.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/LogArg.h"
#include "engine/core/LogFormat.h"

namespace engine::log {

enum class Level { info, warning, error };

void write(Level level, std::string_view text);
// The line made from the format and the arguments, then written.
void writeFormatted(Level level, std::string_view format, std::initializer_list<LogArg> args);

template <typename... Args>
void info(LogFormat<std::type_identity_t<Args>...> f, const Args&... args) {
    writeFormatted(Level::info, f.text(), {LogArg(args)...});
}
template <typename... Args>
void warn(LogFormat<std::type_identity_t<Args>...> f, const Args&... args) {
    writeFormatted(Level::warning, f.text(), {LogArg(args)...});
}
template <typename... Args>
void error(LogFormat<std::type_identity_t<Args>...> f, const Args&... args) {
    writeFormatted(Level::error, f.text(), {LogArg(args)...});
}

// Silences the console (tests keep their output readable); listeners still hear every line.
void setConsoleEnabled(bool enabled);

struct Line {
    Level level;
    std::string text;
};

// Collects every line written while it lives. Used by tests to check what was reported.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    int count(Level level) const;
    // True when some line of the level contains every one of the fragments.
    bool has(Level level, std::initializer_list<std::string_view> fragments) const;
    void clear() { lines_.clear(); }

private:
    friend void write(Level, std::string_view);
    std::vector<Line> lines_;
};

}  // namespace engine::log
