// The format of a log line, checked while the program is built: it must be a constant text whose
// replacement fields ("{}", "{:.2f}") are as many as the line's arguments, and whose braces pair up
// ("{{" and "}}" stand for one brace). A format that numbers its fields ("{0}") is only checked for its
// braces. Made from the literal at each log call; the line's formatter reads the rest when it writes.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine::log {

template <typename... Args>
class LogFormat {
public:
    template <typename S>
    consteval LogFormat(const S& format) : text_(format) {
        check(text_, sizeof...(Args));
    }

    std::string_view text() const { return text_; }

private:
    // Not constant, so calling it while the program is built stops the build with its name in the error.
    static void the_log_format_does_not_fit_its_arguments() {}

    static consteval void check(std::string_view f, size_t arguments) {
        size_t fields = 0;
        bool numbered = false;
        for (size_t i = 0; i < f.size(); ++i) {
            if (f[i] == '}') {
                if (i + 1 < f.size() && f[i + 1] == '}')
                    ++i;
                else
                    the_log_format_does_not_fit_its_arguments();
                continue;
            }
            if (f[i] != '{') continue;
            if (i + 1 < f.size() && f[i + 1] == '{') {
                ++i;
                continue;
            }
            size_t close = f.find('}', i);
            if (close == std::string_view::npos) the_log_format_does_not_fit_its_arguments();
            if (close > i + 1 && f[i + 1] >= '0' && f[i + 1] <= '9') numbered = true;
            ++fields;
            i = close;
        }
        if (!numbered && fields != arguments) the_log_format_does_not_fit_its_arguments();
    }

    std::string_view text_;
};

}  // namespace engine::log
