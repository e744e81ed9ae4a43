#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine::log {

namespace {
bool g_console = true;
std::vector<Capture*>& captures() {
    static std::vector<Capture*> list;
    return list;
}
}  // namespace

void setConsoleEnabled(bool enabled) { g_console = enabled; }

void write(Level level, std::string_view text) {
    if (g_console) {
        switch (level) {
            case Level::info: spdlog::info("{}", text); break;
            case Level::warning: spdlog::warn("{}", text); break;
            case Level::error: spdlog::error("{}", text); break;
        }
    }
    for (Capture* c : captures()) c->lines_.push_back({level, std::string(text)});
}

Capture::Capture() { captures().push_back(this); }
Capture::~Capture() { std::erase(captures(), this); }

int Capture::count(Level level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const Line& l) { return l.level == level; }));
}

bool Capture::has(Level level, std::initializer_list<std::string_view> fragments) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && std::all_of(fragments.begin(), fragments.end(), [&](std::string_view f) {
                   return l.text.find(f) != std::string::npos;
               });
    });
}

}  // namespace engine::log
