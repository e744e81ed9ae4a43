// Telling a window destroyed by another program from errors that are the game's own: the first error
// about the window means it is gone; after that every error is the teardown's; others are not absorbed.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/WindowWatch.h"

namespace {

using engine::WindowWatch;

TEST(WindowWatch, TheWindowGoesWithItsFirstErrorOrItsDestroyEvent) {
    engine::log::Capture cap;
    WindowWatch::watch(0x200008);
    EXPECT_FALSE(WindowWatch::gone());
    EXPECT_FALSE(WindowWatch::absorbError(0x300001));  // another resource's error is not the window's
    WindowWatch::destroyed(0x300001);                  // nor is another window's end
    EXPECT_FALSE(WindowWatch::gone());
    EXPECT_TRUE(WindowWatch::absorbError(0x200008));
    EXPECT_TRUE(WindowWatch::gone());
    EXPECT_TRUE(WindowWatch::absorbError(0x300001));  // the teardown of what was drawn into it
    EXPECT_EQ(cap.count(engine::log::Level::warning), 1);

    WindowWatch::watch(0x400001);
    EXPECT_FALSE(WindowWatch::gone());
    WindowWatch::destroyed(0x400001);
    EXPECT_TRUE(WindowWatch::gone());
    WindowWatch::stop();
    WindowWatch::watch(0x500001);
    EXPECT_FALSE(WindowWatch::absorbError(0x600001));
    WindowWatch::stop();
    EXPECT_FALSE(WindowWatch::absorbError(0x500001));  // a window the game closed itself
}

}  // namespace
