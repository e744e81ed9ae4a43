#include "framework/ProcessStatic.h"

#include <vector>

namespace kro {

namespace {

// Made on first use, so values of any file may join before main.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}

}  // namespace

void detail::listProcessStatic(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetProcessStatics() {
    for (const auto& reset : resets()) reset();
}

}  // namespace kro
