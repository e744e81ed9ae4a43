// The main loop's pace: a frame that ends early waits out the rest of its time, unless the display
// already held it; and that holds after weeks of uptime, where a float time of day has no precision left.
#include <gtest/gtest.h>

#include "engine/app/FramePacer.h"

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacer, AFrameLastsAtLeastItsTimeUnlessTheDisplayHeldIt) {
    const FramePacer pacer(
        std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / 60)));
    EXPECT_EQ(pacer.frame(), 16666666ns);
    const struct {
        const char* name;
        FramePacer::Clock::duration uptime, work;
        bool vsync;
        bool waitsForFullFrame;
    } cases[] = {
        {"no vsync, little work", 1h, 2ms, false, true},
        {"no vsync, after thirty days up", 24h * 30, 2ms, false, true},
        {"no vsync, after a year up", 24h * 365, 0ms, false, true},
        {"vsync held the frame", 1h, 16ms, true, false},
        {"vsync held the frame, thirty days up", 24h * 30, 16ms, true, false},
        {"vsync did not wait (a hidden window)", 1h, 1ms, true, true},
        {"a display faster than 60 Hz", 1h, 7ms, true, true},
        {"a frame longer than its time", 1h, 40ms, false, true},
    };
    for (const auto& c : cases) {
        const FramePacer::Clock::time_point begin(c.uptime);
        const auto shown = begin + c.work;
        const auto end = pacer.endOf(begin, shown, c.vsync);
        EXPECT_EQ(end, c.waitsForFullFrame ? begin + pacer.frame() : shown) << c.name;
    }
}

}  // namespace
