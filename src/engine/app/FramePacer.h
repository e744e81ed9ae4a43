// Keeps the program's frames to the pace of the display, or to a fixed rate where the display sets none
// (no vsync, a hidden window, a display faster than the rate): a frame that ends early waits out the
// rest of its time, so the main loop never spins. Times are whole nanoseconds, so the pace holds however
// long the machine has been up. A value type, owned by the main loop.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration frame) : frame_(frame) {}

    // When the frame that began at `begin` and was shown at `shown` may give way to the next: at once
    // when showing it waited for the display (`displayPaced`, vsync) for most of a frame, else one
    // frame after it began.
    Clock::time_point endOf(Clock::time_point begin, Clock::time_point shown, bool displayPaced) const {
        if (displayPaced && shown - begin >= frame_ * 3 / 4) return shown;
        return begin + frame_;
    }
    Clock::duration frame() const { return frame_; }

private:
    Clock::duration frame_;
};

}  // namespace engine
