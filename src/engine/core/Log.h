// The engine's log: info, warning and error lines to the console through spdlog. Tests and the
// on-screen debug log can listen to the lines as they are written.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { info, warning, error };

void write(Level level, std::string_view text);

template <typename... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void warn(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::error, fmt::format(f, std::forward<Args>(args)...));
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
