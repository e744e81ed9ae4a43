#include "engine/render/WindowWatch.h"

#include "engine/core/Log.h"

namespace engine {

void WindowWatch::watch(uint64_t window) {
    s_window = window;
    s_gone = false;
}

void WindowWatch::stop() { s_window = 0; }

void WindowWatch::destroyed(uint64_t window) {
    if (window != 0 && window == s_window && !s_gone.exchange(true))
        log::warn("the window was destroyed from outside; the game ends");
}

bool WindowWatch::absorbError(uint64_t resource) {
    // Once the window is gone, everything that still refers to it fails, up to its own destruction.
    if (s_gone) return true;
    if (s_window == 0 || resource != s_window) return false;
    destroyed(resource);
    return true;
}

}  // namespace engine
