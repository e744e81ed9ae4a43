// Whether the game's window still stands, as the windowing system tells it: another program may destroy
// the window, and from then on every request about it fails. The window back-end hands it the window's
// id, the events and the errors of the display connection, and quits the game once the window is gone.
// Process-wide (the display's error handler has no context of its own); one window at a time.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class WindowWatch {
public:
    // Watches a new window; it stands.
    static void watch(uint64_t window);
    // The window is no longer watched (it is being closed by the game itself).
    static void stop();
    // An event told that this window was destroyed.
    static void destroyed(uint64_t window);
    // An error about the resource: true when it is to be ignored, because it is about the watched
    // window (which is then gone) or comes after the window went.
    static bool absorbError(uint64_t resource);
    static bool gone() { return s_gone; }

private:
    static inline std::atomic<uint64_t> s_window{0};
    static inline std::atomic<bool> s_gone{false};
};

}  // namespace engine
